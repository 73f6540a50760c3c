// The JSON-RPC entry point and its method table.
#include <cstring>

#include "hooks/hooks.h"
#include "libmirvok.h"
#include "methods.h"

namespace standin {

const MethodTable& methodTable() {
  // Built on the first call and never destroyed, so threads still running at exit can use it. The
  // table is const from then on, so lookups need no lock.
  static const MethodTable& table = *new MethodTable([] {
    MethodTable methods;
    addAccountMethods(methods);
    addSettingsMethods(methods);
    addGeneralMethods(methods);
    addProfileSettingsMethods(methods);
    addProfileMethods(methods);
    addWalletMethods(methods);
    addNodeMethods(methods);
    addDeviceMethods(methods);
    addTokenMethods(methods);
    addMarketMethods(methods);
    addContactMethods(methods);
    addLookupMethods(methods);
    addWalletAccountMethods(methods);
    addWalletAddressMethods(methods);
    addChatMethods(methods);
    addCommunityMethods(methods);
    addWalletBalanceMethods(methods);
    addMessageMethods(methods);
    addMessageEditMethods(methods);
    addActivityCenterMethods(methods);
    addSavedAddressMethods(methods);
    addShareLinkMethods(methods);
    addLeaderboardMethods(methods);
    addRouterMethods(methods);
    addCommunityTokenMethods(methods);
    addWalletSupportMethods(methods);
    addActivityMethods(methods);
    addCollectibleMethods(methods);
    addGifMethods(methods);
    addUpdateMethods(methods);
    addStickerMethods(methods);
    addWalletConnectMethods(methods);
    addConnectorMethods(methods);
    addBrowserMethods(methods);
    return methods;
  }());
  return table;
}

// The reference points into params and is valid as long as params is. A params value that is not
// an array fails like a short one: index 1 of ["a"] gives "argument 1 is missing".
const Json& param(const Json& params, std::size_t index) {
  if (!params.is_array() || params.size() <= index)
    throw RpcFailure(-32602, "invalid params: argument " + std::to_string(index) + " is missing");
  return params[index];
}

std::string textParam(const Json& params, std::size_t index) {
  const Json& value = param(params, index);
  if (!value.is_string()) throw RpcFailure(-32602, "invalid params: a string expected");
  return value.get<std::string>();
}

const Json& objectParam(const Json& params, std::size_t index) {
  const Json& value = param(params, index);
  if (!value.is_object()) throw RpcFailure(-32602, "invalid params: an object expected");
  return value;
}

// One element that is not a text fails the whole call, so a method never works on part of a list;
// an empty array gives an empty list.
std::vector<std::string> textsParam(const Json& params, std::size_t index) {
  const Json& value = param(params, index);
  if (!value.is_array()) throw RpcFailure(-32602, "invalid params: an array of strings expected");
  std::vector<std::string> texts;
  for (const auto& text : value) {
    if (!text.is_string()) throw RpcFailure(-32602, "invalid params: an array of strings expected");
    texts.push_back(text.get<std::string>());
  }
  return texts;
}

namespace {

Json reply(const Json& id) {
  return Json{{"jsonrpc", "2.0"}, {"id", id}};
}

std::string errorReply(const Json& id, std::int64_t code, const std::string& message) {
  Json out = reply(id);
  out["error"] = {{"code", code}, {"message", message}};
  return jsonText(out);
}

std::string callMethod(const char* requestText) {
  // Read in place: a copy of the text first doubles what a large request costs.
  const char* text = requestText != nullptr ? requestText : "";
  // With exceptions turned off, malformed text gives a discarded value, which the next check
  // answers with -32700. A null request is read as empty text and ends there too.
  Json request = Json::parse(text, text + std::strlen(text), nullptr, false);
  if (request.is_discarded() || !request.is_object()) {
    recordCall("CallPrivateRPC", {}, {requestText});
    return errorReply(0, -32700, "parse error");
  }
  // An id that is missing or not an integer is answered as 0.
  Json id = request.contains("id") && request["id"].is_number_integer() ? request["id"] : Json(0);
  std::string method = stringMember(request, "method");
  // Recorded before the hooks, the scripted answers and the lookup, so calls of unknown or
  // scripted methods are counted as well.
  recordCall("CallPrivateRPC", method, {requestText});
  holdIfAsked(method);
  waitIfHeld(method);
  waitIfDelayed(method);

  if (auto scripted = takeScripted(method)) {
    // A scripted text goes out untouched, with whatever id it carries, unless the script asks for
    // the request's id. In that case the text must be valid JSON: the parse below throws
    // otherwise, and CallPrivateRPC answers -32603.
    if (!scripted->takeRequestId) return scripted->text;
    Json out = Json::parse(scripted->text);
    out["id"] = id;
    return out.dump();
  }

  const auto& table = methodTable();
  auto handler = table.find(method);
  if (handler == table.end()) return errorReply(id, -32601, "method not found: " + method);
  try {
    // The parameters are passed as they were read, never copied.
    const Json none = Json::array();
    // A request without params reaches the method as an empty array, so a method that needs an
    // argument answers -32602 through param().
    const auto params = request.find("params");
    MethodResult result = handler->second(params != request.end() ? *params : none);
    // The members in the order a reply of a tree has them.
    if (result.text)
      return R"({"jsonrpc":"2.0","id":)" + id.dump() + R"(,"result":)" + *result.text + "}";
    // For id 7 and the text [1,2] the line above gives {"jsonrpc":"2.0","id":7,"result":[1,2]}.
    // The text is not checked, so the method must write valid JSON.
    Json out = reply(id);
    out["result"] = std::move(result.json);
    return out.dump();
  } catch (const RpcFailure& failure) {
    // The method chose this code itself; a Failure has none and gets -32000. Other exceptions
    // leave this function and are answered by CallPrivateRPC.
    return errorReply(id, failure.code, failure.what());
  } catch (const Failure& failure) {
    return errorReply(id, -32000, failure.what());
  }
}

}  // namespace
}  // namespace standin

extern "C" MIRVOK_EXPORT char* CallPrivateRPC(const char* request) {
  // A named object, so it lasts until the call returns.
  const standin::BusyScope busy;
  try {
    // A script for the export itself is taken before the request is parsed. It can return null,
    // and its call is recorded with an empty method name.
    auto scripted = standin::takeScripted("CallPrivateRPC");
    if (scripted) {
      standin::recordCall("CallPrivateRPC", {}, {request});
      return scripted->isNull ? nullptr : standin::toCText(scripted->text);
    }
    return standin::toCText(standin::callMethod(request));
  } catch (const std::exception& error) {
    // The request's id is not known here, so the reply carries 0.
    return standin::toCText(
        standin::errorReply(0, -32603, std::string("internal error: ") + error.what()));
  } catch (...) {
    return nullptr;
  }
}
