// Message text rendered to HTML, and the token and amount of a transaction command.
#include "services/message/message_html.h"

#include <gtest/gtest.h>

#include "backend/accounts.h"
#include "chat_fixture.h"

namespace services::message::testing {
namespace {

using chat::ParsedText;
using chat::testing::keyOf;
using core::json::JsonNode;

// Builds a leaf: the children member stays empty. The destination is given only where a case needs
// a link target; elsewhere it is the empty text.
ParsedText child(std::string type, std::string literal, std::string destination = "") {
  return {std::move(type), std::move(literal), std::move(destination), {}};
}

// The literal and destination of a paragraph stay empty, so the text in the expected HTML can come
// only from its children.
ParsedText paragraph(std::vector<ParsedText> children) {
  return {"paragraph", "", "", std::move(children)};
}

class MessageHtml : public chat::testing::ChatTest {};

// Renders each block list through the service and compares the exact HTML, so spaces and escapes
// count as much as the tags do.
TEST_F(MessageHtml, BlocksToHtml) {
  // The display name holds markup on purpose: the mention cases then also prove that a contact's
  // name is escaped, since Bob <b> must come out as Bob &lt;b&gt;.
  seed({{"contacts", JsonNode::array({{{"id", keyOf('b')},
                                       {"displayName", "Bob <b>"},
                                       {"added", true},
                                       {"hasAddedUs", true}}})}});
  initAndLoad();
  const std::string bob = keyOf('b');
  const std::string compressed = backend::serializeCompressedPk(bob).result;
  // Guards the compressed mention case: without the prefix, that case would not be testing a
  // second spelling of Bob's key. Both spellings must link to the uncompressed key.
  ASSERT_TRUE(compressed.starts_with("zQ3sh"));
  chat::ChatDto general;
  general.name = "general";
  const std::vector<chat::ChatDto> channels = {general};
  const std::string script = "<script>x</script>";
  const std::string escaped = "&lt;script&gt;x&lt;/script&gt;";
  struct Case {
    const char* name;
    std::vector<ParsedText> blocks;
    std::string html;
  };
  // Some rows pin down details that are easy to lose. A CR LF pair gives one <br/>, not two, and a
  // codeblock keeps its line feeds while a blockquote turns them into <br/> and drops trailing
  // white space. An unlisted type and strong-emph each get a space on both sides. A link shows its
  // escaped destination as plain text, so the literal "l" does not appear. Each row's html is the
  // whole output, except for the mention that is no key, where it is a prefix.
  const std::vector<Case> cases = {
      {"no blocks", {}, ""},
      {"other block types only", {{"heading", "h", "", {}}, {"", "x", "", {}}}, ""},
      {"an empty paragraph", {paragraph({})}, "<p></p>"},
      {"a line feed", {paragraph({child("", "a\nb\r\nc")})}, "<p>a<br/>b<br/>c</p>"},
      {"three spaces", {paragraph({child("", "   ")})}, "<p>&nbsp;&nbsp; </p>"},
      {"an unlisted type", {paragraph({child("text", "t")})}, "<p> t </p>"},
      {"everyone",
       {paragraph({child("mention", "0x00001")})},
       R"(<p><a href="#" class="mention">@everyone</a></p>)"},
      {"another system mention",
       {paragraph({child("mention", "0x123")})},
       R"(<p><a href="#" class="mention">0x123</a></p>)"},
      {"a key mention",
       {paragraph({child("mention", bob)})},
       R"(<p><a href="//)" + bob + R"(" class="mention">@Bob &lt;b&gt;</a></p>)"},
      {"a compressed mention",
       {paragraph({child("mention", compressed)})},
       R"(<p><a href="//)" + bob + R"(" class="mention">@Bob &lt;b&gt;</a></p>)"},
      {"a mention that is no key",
       {paragraph({child("mention", "<x>")})},
       R"(<p><a href="#" class="mention">@)"},
      {"a known channel",
       {paragraph({child("mirvok-tag", "general")})},
       R"(<p><a href="#general" class="mirvok-tag">#general</a></p>)"},
      {"an unknown channel",
       {paragraph({child("mirvok-tag", "random")})},
       "<p><span>#random</span></p>"},
      {"a codeblock", {{"codeblock", "a\n  b\n", "", {}}}, "<code>a\n  b\n</code>"},
      {"a blockquote",
       {{"blockquote", "a\r\nb\nc \n\t ", "", {}}},
       "<blockquote>a<br/>b<br/>c</blockquote>"},
      {"strong-emph first",
       {paragraph({child("strong-emph", "x"), child("", "y")})},
       "<p> <strong><em>x</em></strong> y</p>"},
      {"styles",
       {paragraph({child("del", "d"), child("strong", "s"), child("emph", "e"), child("code", "c"),
                   child("link", "l", "https://a.example/?q=\"")})},
       "<p><del>d</del><strong>s</strong><em>e</em><code>c</code>https://a.example/?q=&quot;</p>"},
      {"a script in every child type",
       {paragraph({child("", script), child("del", script), child("strong", script),
                   child("strong-emph", script), child("emph", script), child("code", script),
                   child("link", "", script), child("mirvok-tag", script), child("other", script)}),
        {"codeblock", script, "", {}},
        {"blockquote", script, "", {}}},
       "<p>" + escaped + "<del>" + escaped + "</del><strong>" + escaped + "</strong> <strong><em>" +
           escaped + "</em></strong> <em>" + escaped + "</em><code>" + escaped + "</code>" +
           escaped + "<span>#" + escaped + "</span> " + escaped + " </p><code>" + escaped +
           "</code><blockquote>" + escaped + "</blockquote>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string html = renderBlock(*messageService, c.blocks, channels);
    // The text after the @ is not fixed for such a mention, so only the start is compared, along
    // with the absence of the raw <x>.
    if (std::string_view(c.name) == "a mention that is no key") {
      EXPECT_TRUE(html.starts_with(c.html)) << html;
      // Position 3 lies just behind "<p>", so the search finds the first tag inside the paragraph,
      // which has to be the anchor.
      EXPECT_EQ(html.find('<', 3), html.find("<a")) << html;
      EXPECT_EQ(html.find("<x>"), std::string::npos) << html;
    } else {
      EXPECT_EQ(html, c.html);
    }
  }
  // The bridge reads text up to a NUL: each one becomes U+FFFD and what follows stays.
  const std::string withNul("a\0<b>\0", 6);
  EXPECT_EQ(renderBlock(*messageService, {paragraph({child("", withNul)})}, channels),
            "<p>a\xEF\xBF\xBD&lt;b&gt;\xEF\xBF\xBD</p>");
  EXPECT_EQ(renderBlock(*messageService, {{"codeblock", withNul, "", {}}}, channels),
            "<code>a\xEF\xBF\xBD&lt;b&gt;\xEF\xBF\xBD</code>");
  // Without community chats a tag is never linked.
  EXPECT_EQ(renderBlock(*messageService, {paragraph({child("mirvok-tag", "general")})}, {}),
            "<p><span>#general</span></p>");
}

// Checks which token a transaction's contract selects and how its value, counted in the token's
// smallest unit, becomes a decimal amount.
TEST_F(MessageHtml, TransactionTokenAndAmount) {
  networkService->fetchNetworks();
  const auto chainIds = networkService->getCurrentNetworksChainIds();
  // The table below names chains 1 and 10 by number, so the order is asserted first; a shorter
  // list would also make the index reads below invalid.
  ASSERT_GE(chainIds.size(), 2u);
  ASSERT_EQ(chainIds[0], 1);
  ASSERT_EQ(chainIds[1], 10);
  struct Case {
    const char* name;
    std::string contract;
    std::string value;
    std::string symbol;
    std::int64_t chainId;
    std::string amount;
  };
  // With no contract, or one that no chain knows, the result is ETH on chain 1:
  // 1500000000000000000 divided by 10^18 is 1.5. The USDS rows divide by 10^6, so 2500000 gives
  // 2.5 and 100000000 gives 100.
  const Case cases[] = {
      {"no contract", "", "1500000000000000000", "ETH", 1, "1.5"},
      {"a contract no chain knows", "0x1111111111111111111111111111111111111111",
       "2000000000000000000", "ETH", 1, "2"},
      {"known on the second chain", "0x5D5A00000000000000000000000000000000Bb0A", "2500000", "USDS",
       10, "2.5"},
      {"known on the first chain", "0x5D5A00000000000000000000000000000000Aa01", "100000000",
       "USDS", 1, "100"},
      {"zero", "", "0", "ETH", 1, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chat::MessageDto message;
    message.transactionParameters.edit().contract = c.contract;
    message.transactionParameters.edit().value = c.value;
    const auto [tokenText, amount] = messageService->getTransactionTokenAndAmount(message);
    const JsonNode token = JsonNode::parse(tokenText);
    EXPECT_EQ(token["symbol"], c.symbol);
    EXPECT_EQ(token["chainId"], c.chainId);
    EXPECT_EQ(amount, c.amount);
    // Dumping the parsed token again must give the same text, which rules out extra white space.
    EXPECT_EQ(tokenText, token.dump());  // compact
    std::vector<std::string> keys;
    for (const auto& [key, value] : token.items()) keys.push_back(key);
    // Names and order are both compared. The list is not alphabetical, so this also relies on the
    // parsed node keeping its members in the order of the text.
    EXPECT_EQ(keys, (std::vector<std::string>{"key", "groupKey", "crossChainId", "address", "name",
                                              "symbol", "decimals", "chainId", "logoUri",
                                              "customToken", "communityData", "type"}));
    EXPECT_EQ(token["communityData"].size(), 4u);
  }
}

// Zeros go only from the end of a fraction: "100" stays whole, while "10.0100" becomes "10.01". A
// fraction of nothing but zeros takes its point along, and an exponent is kept, as in "12.30e5" to
// "12.3e5".
TEST(TrimFractionZeros, KeepsTheValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.500", "1.5"},      {"2.000", "2"},     {"0.000", "0"},       {"100", "100"},
      {"12.30e5", "12.3e5"}, {"1.0e-7", "1e-7"}, {"10.0100", "10.01"}, {"", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(trimFractionZeros(in), out) << in;
}

}  // namespace
}  // namespace services::message::testing
