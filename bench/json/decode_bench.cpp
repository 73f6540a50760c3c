// Decoding realistic backend replies into records: a token list of 5,000 tokens
// and a 1 MB RPC reply holding token lists. Each figure is MB/s of JSON text.
// Our typed reader runs beside nlohmann's parser (building its tree, and the
// tree turned into the same records) and simdjson's on-demand parser filling
// the same records (its padded copy of the text is made once, outside the loop).
// The Reply_RpcPath figures take the whole road of a service's call: the request
// through the RPC core to the stand-in backend (which hands back the scripted
// reply), the reply text into an RpcResponse and its result into records.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "core/json/field_table.h"
#include "core/json/records/backend.h"
#include "core/json/records/tokens.h"
#include "core/json/records/wallet.h"
#include "core/logging/sink_filter.h"
#include "libmirvok.h"

namespace bench {

using core::json::JsonNode;
using core::json::records::CommunityDataDto;
using core::json::records::TokenDto;
using core::json::records::TokenListDto;
using core::json::records::VersionDto;

using TokenLists = std::vector<std::shared_ptr<TokenListDto>>;

// A typed reply: the generic reply with its result read straight into records.
struct TokenListsReply {
  std::string jsonrpc;
  // Holds shared pointers, the same element type as TokenLists, so every reader has to allocate
  // each list separately and their figures stay comparable.
  std::vector<std::shared_ptr<TokenListDto>> result;
  std::int64_t id = 0;
  // Stays null in these runs, because the generated reply text has no "error" key.
  std::shared_ptr<core::json::records::RpcError> error;
};

// The tag parameter carries no data, only the type. TokenListsReply is its template argument, so
// argument-dependent lookup also searches namespace bench, and the function has to stay in this
// namespace to be found that way.
constexpr auto describeRecord(core::json::RecordTag<TokenListsReply>) {
  using core::json::field;
  using R = TokenListsReply;
  // Each string must match the JSON key exactly as tokenListsReply writes it. A member added to
  // the struct also needs its pair here.
  return core::json::record<R>("RpcResponse[seq[TokenListDto]]", field("jsonrpc", &R::jsonrpc),
                               field("result", &R::result), field("id", &R::id),
                               field("error", &R::error));
}

// Builds one token object from its number alone, so every run and every parser gets the same text.
// The remainders vary the fields: token 0 has 6 decimals, chain 10, custom true and community
// data, while token 1 has 18 decimals, chain 1, custom false and none. Tokens 0 and 700 share the
// crossChainId "cross-0".
std::string tokenJson(int i) {
  std::string t = R"({"crossChainId":"cross-)" + std::to_string(i % 700) + R"(","address":"0x)";
  static constexpr char hex[] = "0123456789abcdef";
  // Unsigned arithmetic wraps on overflow by definition, so the address digits are repeatable. For
  // token 0, x starts at 0 and gives the digit "0"; x then becomes 12345, and (12345 >> 1) & 0xF
  // is 12, so the address begins "0x0c".
  unsigned x = static_cast<unsigned>(i) * 2654435761u;
  for (int k = 0; k < 40; ++k) {
    // The shift stays within 0 to 27, below the width of a 32-bit unsigned, and the mask keeps the
    // index within the 16 digits.
    t += hex[(x >> (k % 28)) & 0xF];
    x = x * 1103515245u + 12345u;
  }
  t += R"(","name":"Token number )" + std::to_string(i) + R"(","symbol":"TK)" + std::to_string(i) +
       R"(","decimals":)" + std::to_string(i % 3 == 0 ? 6 : 18) + R"(,"chainId":)" +
       std::to_string(i % 5 == 0 ? 10 : 1) + R"(,"logoUri":"https://assets.example.org/logos/tk)" +
       std::to_string(i) + R"(.png","custom":)" + (i % 17 == 0 ? "true" : "false");
  if (i % 4 == 0) {
    t += R"(,"communityData":{"id":"0x02c)" + std::to_string(i) + R"(","name":"Community \u00e9 )" +
         std::to_string(i) + R"(","color":"#4360df","image":"https://img.example.org/c.png"})";
  }
  return t + "}";
}

// A count of 0 gives "[]", since the comma is written before every element but the first.
std::string tokenList(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    if (i) text += ",";
    text += tokenJson(i);
  }
  return text + "]";
}

// Appends whole lists of 100 tokens until the text has reached the wanted size, so the argument is
// a lower bound and the result overshoots it by up to about one list. An argument of 0 gives an
// empty result array.
std::string tokenListsReply(std::size_t approximateBytes) {
  std::string text = R"({"jsonrpc":"2.0","id":42,"result":[)";
  int list = 0;
  int token = 0;
  // The size is checked only between lists, so the text can't end inside one.
  while (text.size() < approximateBytes) {
    if (list) text += ",";
    text += R"({"id":"list-)" + std::to_string(list) + R"(","name":"List )" + std::to_string(list) +
            R"(","timestamp":"2026-12-01T10:00:00Z","fetchedTimestamp":"2026-12-21T09:00:00Z",)"
            R"("source":"https://lists.example.org/list.json","version":{"major":3,"minor":)" +
            std::to_string(list) +
            R"(,"patch":1},"logoUri":"https://lists.example.org/l.png",)"
            R"("tokens":[)";
    for (int i = 0; i < 100; ++i) {
      if (i) text += ",";
      // The token number runs on across lists: list 1 opens with token 100, so the lists differ in
      // content.
      text += tokenJson(token++);
    }
    text += "]}";
    ++list;
  }
  return text + "]}";
}

// Built on the first call and then shared by reference. The benchmarks call this before their
// timed loop, so generating the text is in no figure.
const std::string& tokenListText() {
  static const std::string text = tokenList(5000);
  return text;
}

const std::string& replyText() {
  // 1 << 20 is 1,048,576 bytes, the least size of the reply.
  static const std::string text = tokenListsReply(1 << 20);
  return text;
}

// ---- nlohmann: tree, and tree into records ----

TokenDto tokenFromNode(const JsonNode& n) {
  // value() returns its default when the key is missing but throws when the key is there with a
  // type that can't be converted, so an absent field is tolerated and a mistyped one ends the
  // decoding.
  TokenDto t;
  t.crossChainId = n.value("crossChainId", "");
  t.address = n.value("address", "");
  t.name = n.value("name", "");
  t.symbol = n.value("symbol", "");
  // The type of the default decides the type that is read: a plain 0 would make value() return an
  // int and narrow larger numbers.
  t.decimals = n.value("decimals", std::int64_t{0});
  t.chainId = n.value("chainId", std::int64_t{0});
  t.logoUri = n.value("logoUri", "");
  // The JSON key and the member differ in name here: "custom" fills customToken.
  t.customToken = n.value("custom", false);
  // Three of four generated tokens lack this key; their communityData keeps its default values.
  if (const auto it = n.find("communityData"); it != n.end()) {
    t.communityData.id = it->value("id", "");
    t.communityData.name = it->value("name", "");
    t.communityData.color = it->value("color", "");
    t.communityData.image = it->value("image", "");
  }
  return t;
}

}  // namespace bench

// nlohmann's own road to a record: parse, then get<> through its serializer.
template <>
struct nlohmann::adl_serializer<bench::TokenListsReply> {
  // get<TokenListsReply>() default-constructs the reply and passes it here to be filled. The
  // specialization has to sit in nlohmann's namespace, which is why namespace bench is closed
  // before it and opened again after it. The error member is not read.
  template <class Json>
  static void from_json(const Json& j, bench::TokenListsReply& reply) {
    reply.jsonrpc = j.value("jsonrpc", "");
    reply.id = j.value("id", std::int64_t{0});
    // at() throws when "result" is missing, unlike value() above, so a reply without its lists
    // can't pass for an empty one. The same holds for "tokens" below.
    for (const auto& n : j.at("result")) {
      auto list = std::make_shared<bench::TokenListDto>();
      list->id = n.value("id", "");
      list->name = n.value("name", "");
      list->timestamp = n.value("timestamp", "");
      list->fetchedTimestamp = n.value("fetchedTimestamp", "");
      list->source = n.value("source", "");
      list->logoUri = n.value("logoUri", "");
      if (const auto v = n.find("version"); v != n.end()) {
        list->version.major = v->value("major", std::int64_t{0});
        list->version.minor = v->value("minor", std::int64_t{0});
        list->version.patch = v->value("patch", std::int64_t{0});
      }
      for (const auto& t : n.at("tokens")) list->tokens.push_back(bench::tokenFromNode(t));
      reply.result.push_back(std::move(list));
    }
  }
};

namespace bench {

// ---- simdjson on demand into the same records ----

void simdToken(simdjson::ondemand::object obj, TokenDto& t) {
  // On-demand parsing goes forward through the text, and a value is decoded only when asked for.
  // The loop therefore takes the keys in whatever order they come, reads each value at once, and
  // lets the parser skip the value of a key that has no branch.
  for (auto member : obj) {
    const std::string_view key = member.unescaped_key();
    auto value = member.value();
    if (key == "crossChainId") {
      // The conversion to string_view throws if the value is not a string. The view points into
      // the parser's memory, so the assignment copies the characters into the record, which
      // outlives the document.
      t.crossChainId = std::string_view(value.get_string());
    } else if (key == "address") {
      t.address = std::string_view(value.get_string());
    } else if (key == "name") {
      t.name = std::string_view(value.get_string());
    } else if (key == "symbol") {
      t.symbol = std::string_view(value.get_string());
    } else if (key == "decimals") {
      t.decimals = value.get_int64();
    } else if (key == "chainId") {
      t.chainId = value.get_int64();
    } else if (key == "logoUri") {
      t.logoUri = std::string_view(value.get_string());
    } else if (key == "custom") {
      t.customToken = value.get_bool();
    } else if (key == "communityData") {
      for (auto c : value.get_object()) {
        const std::string_view ck = c.unescaped_key();
        // Read as a string before the key is compared, so any member of communityData that is not
        // a string throws, even one with an unknown key.
        const std::string_view cv = c.value().get_string();
        if (ck == "id") {
          t.communityData.id = cv;
        } else if (ck == "name") {
          t.communityData.name = cv;
        } else if (ck == "color") {
          t.communityData.color = cv;
        } else if (ck == "image") {
          t.communityData.image = cv;
        }
      }
    }
  }
}

void simdTokenList(simdjson::ondemand::array array, std::vector<TokenDto>& out) {
  // emplace_back returns the new default token, which is filled in place. The reference is used
  // only until simdToken returns, before the next element can make the vector grow and move its
  // tokens.
  for (auto element : array) simdToken(element.get_object(), out.emplace_back());
}

// ---- the benchmarks ----

void setBytes(benchmark::State& state, const std::string& text) {
  // Called after the timed loop, when iterations() is the final count. The library divides the
  // total by the measured time to get bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  // The size of one text in units of 10^6 bytes, not a rate: a text of 1,048,576 bytes shows as
  // about 1.05.
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

// The tokens are destroyed at the end of each pass, inside the timed loop, so freeing the records
// is part of the figure, as it is in the other record benchmarks.
void TokenList_TypedReader(benchmark::State& state) {
  const auto& text = tokenListText();
  for (auto _ : state) {
    auto tokens = core::json::records::decodeTokenDtoList(text);
    benchmark::DoNotOptimize(tokens.data());
  }
  setBytes(state, text);
}

// Parsing only. Set against the next benchmark, it shows how much of that figure goes into turning
// the tree into records.
void TokenList_NlohmannTree(benchmark::State& state) {
  const auto& text = tokenListText();
  for (auto _ : state) {
    auto tree = JsonNode::parse(text);
    benchmark::DoNotOptimize(tree);
  }
  setBytes(state, text);
}

void TokenList_NlohmannTreeToRecords(benchmark::State& state) {
  const auto& text = tokenListText();
  for (auto _ : state) {
    const auto tree = JsonNode::parse(text);
    std::vector<TokenDto> tokens;
    // No reserve() before the loop, so the vector grows step by step just as in simdTokenList.
    for (const auto& n : tree) tokens.push_back(tokenFromNode(n));
    benchmark::DoNotOptimize(tokens.data());
  }
  setBytes(state, text);
}

void TokenList_SimdjsonOnDemand(benchmark::State& state) {
  const auto& text = tokenListText();
  const simdjson::padded_string padded(text);
  // Kept outside the loop so that its buffers are reused from pass to pass. The parser and the
  // padded text must both outlive every document made from them, and a parser serves one document
  // at a time.
  simdjson::ondemand::parser parser;
  for (auto _ : state) {
    auto doc = parser.iterate(padded);
    std::vector<TokenDto> tokens;
    simdTokenList(doc.get_array(), tokens);
    benchmark::DoNotOptimize(tokens.data());
  }
  setBytes(state, text);
}

void Reply_TypedReader(benchmark::State& state) {
  const auto& text = replyText();
  for (auto _ : state) {
    // One pass from text to typed records, with no tree between.
    auto reply = core::json::decode<TokenListsReply>(text, core::json::DecodeSetting::strictKeys);
    benchmark::DoNotOptimize(reply.result.data());
  }
  setBytes(state, text);
}

// With no type argument the result is not read into records; the benchmark after this one names
// TokenLists for the same text, so the pair compares the two forms.
void Reply_DecodeRpcResponseTree(benchmark::State& state) {
  const auto& text = replyText();
  for (auto _ : state) {
    auto reply = core::json::records::decodeRpcResponse(text);
    benchmark::DoNotOptimize(reply.result);
  }
  setBytes(state, text);
}

// The reply text into RpcResponseOf<records>: the one pass the RPC core makes.
void Reply_DecodeRpcResponseRecords(benchmark::State& state) {
  const auto& text = replyText();
  for (auto _ : state) {
    auto reply = core::json::records::decodeRpcResponse<TokenLists>(text);
    benchmark::DoNotOptimize(reply.result.data());
  }
  setBytes(state, text);
}

// Each call gets the 1 MB reply from the stand-in; scripting it is not timed.
template <class Call>
void throughTheRpcCore(benchmark::State& state, Call call) {
  // Both minimum levels go to FATAL, so lower log statements along the call are rejected and
  // writing them doesn't count towards the figure.
  core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  const auto& text = replyText();
  for (auto _ : state) {
    state.PauseTiming();
    // The method name must be the one the timed call uses, and each pass scripts one reply, so
    // call() should make exactly one request.
    standin_script_reply("wallet_getTokenLists", text.c_str());
    state.ResumeTiming();
    call();
  }
  standin_reset();
  setBytes(state, text);
}

void Reply_RpcPath_TypedRecords(benchmark::State& state) {
  // The reply lives and dies inside the lambda, so DoNotOptimize has to be in there too, and
  // freeing the records is timed.
  throughTheRpcCore(state, [] {
    auto reply = backend::callPrivateRPC<TokenLists>("wallet_getTokenLists");
    benchmark::DoNotOptimize(reply.result.data());
  });
}

// The road before: the result as a tree, printed and read again into records.
void Reply_RpcPath_TreeThenDecodeNode(benchmark::State& state) {
  throughTheRpcCore(state, [] {
    auto reply = backend::callPrivateRPC("wallet_getTokenLists");
    // The second reading: the records are filled from the finished tree, whose cost is already
    // paid by the call above.
    auto lists =
        core::json::decodeNode<TokenLists>(reply.result, core::json::DecodeSetting::lenient);
    benchmark::DoNotOptimize(lists.data());
  });
}

void Reply_NlohmannTree(benchmark::State& state) {
  const auto& text = replyText();
  for (auto _ : state) {
    auto tree = JsonNode::parse(text);
    benchmark::DoNotOptimize(tree);
  }
  setBytes(state, text);
}

// The same reply text through nlohmann: parse, then get<TokenListsReply>().
void Reply_NlohmannParseThenGet(benchmark::State& state) {
  const auto& text = replyText();
  for (auto _ : state) {
    auto reply = JsonNode::parse(text).get<TokenListsReply>();
    benchmark::DoNotOptimize(reply.result.data());
  }
  setBytes(state, text);
}

void Reply_SimdjsonOnDemand(benchmark::State& state) {
  const auto& text = replyText();
  const simdjson::padded_string padded(text);
  simdjson::ondemand::parser parser;
  for (auto _ : state) {
    auto doc = parser.iterate(padded);
    // A new reply for each pass, so no pass profits from memory the previous one's records had
    // allocated. An "error" key would have no branch below and be skipped.
    TokenListsReply reply;
    for (auto member : doc.get_object()) {
      const std::string_view key = member.unescaped_key();
      auto value = member.value();
      if (key == "jsonrpc") {
        reply.jsonrpc = std::string_view(value.get_string());
      } else if (key == "id") {
        reply.id = value.get_int64();
      } else if (key == "result") {
        for (auto element : value.get_array()) {
          // The list is filled through its pointer and moved into the result only once all its
          // fields have been read.
          auto list = std::make_shared<TokenListDto>();
          for (auto f : element.get_object()) {
            const std::string_view k = f.unescaped_key();
            auto v = f.value();
            if (k == "id") {
              list->id = std::string_view(v.get_string());
            } else if (k == "name") {
              list->name = std::string_view(v.get_string());
            } else if (k == "timestamp") {
              list->timestamp = std::string_view(v.get_string());
            } else if (k == "fetchedTimestamp") {
              list->fetchedTimestamp = std::string_view(v.get_string());
            } else if (k == "source") {
              list->source = std::string_view(v.get_string());
            } else if (k == "logoUri") {
              list->logoUri = std::string_view(v.get_string());
            } else if (k == "version") {
              for (auto vf : v.get_object()) {
                const std::string_view vk = vf.unescaped_key();
                // Read as an integer before the key is compared, so any version member that isn't
                // an integer throws.
                const std::int64_t n = vf.value().get_int64();
                if (vk == "major") list->version.major = n;
                if (vk == "minor") list->version.minor = n;
                if (vk == "patch") list->version.patch = n;
              }
            } else if (k == "tokens") {
              // Consumes the whole token array before the loop over the list's fields moves on, as
              // forward-only parsing needs, and appends straight into the list's own vector.
              simdTokenList(v.get_array(), list->tokens);
            }
          }
          reply.result.push_back(std::move(list));
        }
      }
    }
    benchmark::DoNotOptimize(reply.result.data());
  }
  setBytes(state, text);
}

// The TokenList and Reply groups read different texts, so times compare only within a group;
// across groups use the bytes per second. The unit changes only how times are printed.
BENCHMARK(TokenList_TypedReader)->Unit(benchmark::kMillisecond);
BENCHMARK(TokenList_NlohmannTree)->Unit(benchmark::kMillisecond);
BENCHMARK(TokenList_NlohmannTreeToRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(TokenList_SimdjsonOnDemand)->Unit(benchmark::kMillisecond);
BENCHMARK(Reply_TypedReader)->Unit(benchmark::kMillisecond);
BENCHMARK(Reply_DecodeRpcResponseTree)->Unit(benchmark::kMillisecond);
BENCHMARK(Reply_DecodeRpcResponseRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(Reply_RpcPath_TypedRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(Reply_RpcPath_TreeThenDecodeNode)->Unit(benchmark::kMillisecond);
BENCHMARK(Reply_NlohmannTree)->Unit(benchmark::kMillisecond);
BENCHMARK(Reply_NlohmannParseThenGet)->Unit(benchmark::kMillisecond);
BENCHMARK(Reply_SimdjsonOnDemand)->Unit(benchmark::kMillisecond);

}  // namespace bench
