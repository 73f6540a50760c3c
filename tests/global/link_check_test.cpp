/*
 * Checks global::isValidURL against scripted local servers, judging it both by its result and by
 * the requests that arrived. The recorded requests show that HEAD is used throughout, how far
 * redirects are followed, and that unusable texts are turned down before anything is sent.
 * Separate cases cover a server that never answers and a certificate that nobody vouches for.
 */
#include "global/link_check.h"

#include <gtest/gtest.h>

#include <string>

#include "http_test_server.h"

namespace {

using global_test::HttpTestServer;

// gtest builds a new fixture for each test, so the server starts with no scripted responses and no
// recorded requests.
class LinkCheckTest : public ::testing::Test {
 protected:
  HttpTestServer server;
  std::string url(const std::string& target) const { return server.origin() + target; }
};

// Code and reason phrase both have to match, including upper and lower case: "200 Ok" fails on the
// phrase and "600 OK" on the code. The HTTP version doesn't matter.
TEST_F(LinkCheckTest, OnlyTheExactOkStatusCounts) {
  struct Case {
    const char* statusLine;
    bool valid;
  } cases[] = {
      {"HTTP/1.1 200 OK", true},
      {"HTTP/1.0 200 OK", true},
      {"HTTP/1.1 204 No Content", false},
      {"HTTP/1.1 200 Ok", false},
      {"HTTP/1.1 405 Method Not Allowed", false},
      {"HTTP/1.1 200", false},
      {"HTTP/1.1 600 OK", false},
  };
  int i = 0;
  for (const auto& c : cases) {
    const std::string target = "/case" + std::to_string(i++);
    server.respond(target, c.statusLine);
    EXPECT_EQ(global::isValidURL(url(target)), c.valid) << c.statusLine;
  }
  for (const auto& request : server.requests()) {
    EXPECT_EQ(request.method, "HEAD");
    EXPECT_NE(request.head.find("User-Agent: libcurl/"), std::string::npos) << request.head;
  }
  // One request per case, so a refusal such as 405 is not retried with another method.
  EXPECT_EQ(server.requests().size(), std::size(cases));
}

// Three chains end at the same good /ok, so only their length decides. From /c1 the hops are b1,
// a2, a3, a4, a5 and ok, which is one more than allowed.
TEST_F(LinkCheckTest, FollowsFiveRedirectsButNotSix) {
  // /a1 -> /a2 -> ... -> /a5 -> /ok: five redirects.
  for (int i = 1; i <= 6; ++i) {
    const std::string next = i == 5 ? "/ok" : "/a" + std::to_string(i + 1);
    server.respond("/a" + std::to_string(i), "HTTP/1.1 302 Found\r\nLocation: " + next);
  }
  server.respond("/a6", "HTTP/1.1 301 Moved\r\nLocation: /a1-again");
  server.respond("/b1", "HTTP/1.1 307 Temporary\r\nLocation: /a2");  // b1 -> a2..a5 -> ok: 5
  server.respond("/c1", "HTTP/1.1 308 Permanent\r\nLocation: /b1");  // six
  server.respond("/ok", "HTTP/1.1 200 OK");
  EXPECT_TRUE(global::isValidURL(url("/a1")));
  EXPECT_TRUE(global::isValidURL(url("/b1")));
  EXPECT_FALSE(global::isValidURL(url("/c1")));
  for (const auto& request : server.requests()) EXPECT_EQ(request.method, "HEAD");
}

TEST_F(LinkCheckTest, RelativeLocationKeepsSchemeHostAndPort) {
  // The upper-case header name shows that it is matched without regard to case. The new location
  // brings its own query, and x=1 is not carried over.
  server.respond("/old?x=1", "HTTP/1.1 303 See Other\r\nLOCATION: /new?q=2");
  server.respond("/new?q=2", "HTTP/1.1 200 OK");
  EXPECT_TRUE(global::isValidURL(url("/old?x=1")));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].target, "/new?q=2");
  EXPECT_EQ(requests[1].method, "HEAD");  // a 303 does not change the method
  EXPECT_NE(requests[1].head.find("Host: 127.0.0.1:" + std::to_string(server.port())),
            std::string::npos);
}

TEST_F(LinkCheckTest, AbsoluteLocationLeadsToTheOtherServer) {
  // Listens on a different port, so a request recorded here proves that the redirect's host and
  // port were used.
  HttpTestServer other;
  other.respond("/there", "HTTP/1.1 200 OK");
  server.respond("/go", "HTTP/1.1 302 Found\r\nLocation: " + other.origin() + "/there");
  EXPECT_TRUE(global::isValidURL(url("/go")));
  ASSERT_EQ(other.requests().size(), 1u);
  EXPECT_EQ(other.requests()[0].method, "HEAD");
}

TEST_F(LinkCheckTest, BrokenRedirectsFail) {
  server.respond("/none", "HTTP/1.1 302 Found");
  server.respond("/empty", "HTTP/1.1 302 Found\r\nLocation: ");
  server.respond("/ftp", "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1:" +
                             std::to_string(server.port()) + "/ok");
  server.respond("/query", "HTTP/1.1 302 Found\r\nLocation: ?only=query");
  server.respond("/ok", "HTTP/1.1 200 OK");
  for (const char* target : {"/none", "/empty", "/ftp", "/query"}) {
    EXPECT_FALSE(global::isValidURL(url(target))) << target;
  }
  // /ok would have counted as valid, so the failures above must come from the redirects
  // themselves.
  for (const auto& request : server.requests()) EXPECT_NE(request.target, "/ok");
}

TEST_F(LinkCheckTest, UnusableTextsSendNothing) {
  // Scripted so that a text which slipped through to this path would give true and be noticed.
  server.respond("/ok", "HTTP/1.1 200 OK");
  const std::string port = std::to_string(server.port());
  for (const std::string& text :
       {std::string(), "127.0.0.1:" + port + "/ok", "localhost:" + port + "/ok", url("/ok\n"),
        url("/ok") + "\r\nX: y", "ftp://127.0.0.1:" + port + "/ok",
        "//127.0.0.1:" + port + "/ok"}) {
    EXPECT_FALSE(global::isValidURL(text)) << text;
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(LinkCheckTest, SilentServerCountsAsFalseAfterTheLimit) {
  server.stayQuiet("/silent");
  // The server reads the request and keeps the connection open, so only the 300 ms limit can end
  // the call. The single recorded request shows that the wait was for the answer.
  EXPECT_FALSE(global::isValidURL(url("/silent"), std::chrono::milliseconds(300)));
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST(LinkCheckTls, SelfSignedCertificateFails) {
  HttpTestServer secure(true);
  secure.respond("/ok", "HTTP/1.1 200 OK");
  EXPECT_FALSE(global::isValidURL(secure.origin() + "/ok"));
  // The client may return before the server thread has counted the broken handshake, so the
  // counters are read only after the connection is finished.
  secure.waitForConnections(1);
  EXPECT_TRUE(secure.requests().empty());
  EXPECT_EQ(secure.failedHandshakes(), 1);
}

}  // namespace
