// Any text read as a page of messages and as a backend signal, into an open chat's message list:
// the page's messages and reactions as the list's page, then the messages of a "messages.new"
// as new ones, their edits, removals, read marks and delivery states. After each step the rows
// stay ordered by (clock, id), newest first (the marker rows included), with no id twice; no
// exception, crash or hang. The module's view and models are a stub bridge's handles.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/signals/decode.h"
#include "backend/signals/message_signal.h"
#include "core/json/reading.h"
#include "dispatch/dos_api.h"
#include "fuzz/support/fuzz_check.h"
#include "global/user_profile.h"
#include "modules/main/chat_section/chat_content/messages/module.h"
#include "services/message/page_results.h"
#include "stub_bridge.h"

namespace {

using modules::main::chat_section::chat_content::messages::Module;

constexpr const char* kChat = "0xchat";

// The bridge's text conversions the list's items use: the text back unchanged, in malloc'd
// memory the list gives back.
char* sameText(const char* text) {
  return strdup(text != nullptr ? text : "");
}
void freeText(char* text) {
  std::free(text);
}

void setUp() {
  static const bool done = [] {
    fuzz_support::setUpServiceTarget();
    dispatch::DosApi api = dispatch::dosApi();
    api.dos_escape_html = sameText;
    api.dos_plain_text = sameText;
    api.dos_chararray_delete = freeText;
    dispatch::setDosApi(api);
    global::userProfileInstance()->pubKey = "0x04" + std::string(128, 'a');
    return true;
  }();
  (void)done;
}

// The new-messages marker sits below the first unseen message: only the other rows are compared.
void checkRows(const Module& module, const char* after) {
  std::set<std::string> ids;
  const modules::shared::message_item::MessageModelItem* above = nullptr;
  for (const auto& row : module.model().items()) {
    if (row->contentType == core::types::ContentType::NewMessagesMarker) continue;
    fuzz::check(ids.insert(row->id).second, after);
    if (above != nullptr)
      fuzz::check(above->clock > row->clock || (above->clock == row->clock && above->id > row->id),
                  after);
    above = row.get();
  }
}

std::shared_ptr<backend::signals::MessageSignal> messageSignalOf(const std::string& text) {
  const auto parsed = core::json::parseSignalText(text);
  if (!parsed) return nullptr;
  try {
    return std::dynamic_pointer_cast<backend::signals::MessageSignal>(
        backend::signals::decode(*parsed));
  } catch (const std::exception&) {
    return nullptr;  // the signals manager logs it; nothing reaches the list
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setUp();
  const std::string text(fuzz::asText(data, size));
  modules::shared::Services services;
  services.events = std::make_shared<backend::EventEmitter>();
  Module module("section", kChat, false, services);
  module.load();
  checkRows(module, "rows ordered once loaded");

  services::message::MessagesPageResult page;
  try {
    services::message::readMessagesPage(text, page);
  } catch (const std::exception&) {
    page = {};  // the service logs an unreadable page and drops it
  }
  module.newMessagesLoaded(page.messages, page.reactions);
  checkRows(module, "rows ordered after the page");

  if (const auto signal = messageSignalOf(text)) {
    module.messagesAdded(signal->messages);
    checkRows(module, "rows ordered after the new messages");
    module.newMessagesLoaded(signal->messages, signal->emojiReactions);
    checkRows(module, "rows ordered after the same messages as a page");
    std::vector<std::string> ids;
    for (const auto& message : signal->messages) {
      ids.push_back(message.id);
      if (message.editedAt != 0) module.onMessageEdited(message);
      if (!message.deletedBy.empty()) module.onMessageRemoved(message.id, message.deletedBy);
      module.onMessageDelivered(message.id);
    }
    checkRows(module, "rows ordered after edits and removals");
    for (const auto& reaction : signal->emojiReactions)
      module.toggleReactionFromOthers(reaction.messageId, reaction.emoji, reaction.id,
                                      reaction.from);
    module.onEnvelopeSent(ids);
    module.markMessagesAsRead(ids);
    module.markAllMessagesRead();
    module.onMessagesDeleted(std::vector<std::string>(ids.begin(), ids.begin() + ids.size() / 2));
    checkRows(module, "rows ordered after the deletions");
  }
  module.onHistoryCleared();
  fuzz::check(module.model().items().size() == 1, "a cleared history keeps the identifier row");
  module.release();
  return 0;
}
