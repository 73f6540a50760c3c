// Any text read as a backend signal; the messages of a "messages.new" become message items
// (with their link previews and payment requests) and go through the message model in two
// batches, then through its id operations: reactions of the signal, pins, edits, deletions,
// albums, delivery states, the marker and removals. After each step the rows stay ordered by
// (clock, id), newest first, with no id twice; no exception, crash or hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "backend/signals/decode.h"
#include "backend/signals/message_signal.h"
#include "core/json/reading.h"
#include "dispatch/dos_api.h"
#include "fuzz/support/fuzz_check.h"
#include "modules/shared/message_model.h"

namespace {

using modules::shared::message_item::ItemPtr;
using modules::shared::message_model::Model;

// Every entry point does nothing: the model's own work is what runs.
alignas(16) char nothing[64] = {};
template <class F>
struct DoNothing;
template <class R, class... A>
struct DoNothing<R (*)(A...)> {
  static R call(A...) {
    if constexpr (std::is_pointer_v<R>) {
      return reinterpret_cast<R>(nothing);
    } else if constexpr (!std::is_void_v<R>) {
      return R{};
    }
  }
};

void setUp() {
  static const bool done = [] {
    fuzz::quietLogs();
    dispatch::DosApi api;
#define MIRVOK_FUZZ_NOTHING(fn) api.fn = &DoNothing<decltype(&::fn)>::call;
    MIRVOK_DOS_ENTRY_POINTS(MIRVOK_FUZZ_NOTHING)
#undef MIRVOK_FUZZ_NOTHING
    dispatch::setDosApi(api);
    return true;
  }();
  (void)done;
}

// The marker sits right below the first unseen message, so only the messages are compared.
void checkRows(const Model& model, const char* after) {
  std::set<std::string> ids;
  const modules::shared::message_item::MessageModelItem* above = nullptr;
  const auto& rows = model.items();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const auto& item = *rows[row];
    if (item.contentType == core::types::ContentType::NewMessagesMarker) continue;
    fuzz::check(ids.insert(item.id).second, after);
    if (above != nullptr) {
      fuzz::check(above->clock > item.clock || (above->clock == item.clock && above->id > item.id),
                  after);
    }
    above = &item;
    if (!item.id.empty()) {
      const int found = model.findIndexOfMessage(item.id);
      fuzz::check(found >= 0 && found <= static_cast<int>(row), after);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setUp();
  const auto parsed = core::json::parseSignalText(std::string(fuzz::asText(data, size)));
  if (!parsed) return 0;
  backend::signals::SignalPtr decoded;
  try {
    decoded = backend::signals::decode(*parsed);
  } catch (const std::exception&) {
    return 0;
  }
  const auto signal = std::dynamic_pointer_cast<backend::signals::MessageSignal>(decoded);
  if (!signal) return 0;

  std::vector<ItemPtr> items;
  for (const auto& message : signal->messages) {
    items.push_back(modules::shared::message_item::createMessageItem(
        message, message.communityId, {}, false, message.text, message.text, {}, {}, {}, {}, "",
        message.transactionParameters->contract, message.transactionParameters->value));
  }
  auto model = dispatch::make<Model>();
  const std::size_t half = items.size() / 2;
  model->insertItems(
      std::vector<ItemPtr>(items.begin() + static_cast<std::ptrdiff_t>(half), items.end()));
  checkRows(*model, "rows ordered after the first batch");
  model->insertItems(items);
  checkRows(*model, "rows ordered after the second batch");

  for (const auto& reaction : signal->emojiReactions) {
    model->addReactionToMessage(reaction.messageId, reaction.emoji, false, reaction.from,
                                reaction.from, reaction.id);
  }
  for (std::size_t i = 0; i < signal->emojiReactions.size(); i += 2) {
    const auto& reaction = signal->emojiReactions[i];
    model->removeReactionFromMessage(reaction.messageId, reaction.emoji, reaction.id, true);
  }
  for (const auto& message : signal->messages) {
    model->pinUnpinMessage(message.id, !message.pinnedBy.empty(), message.pinnedBy);
    model->setOutgoingStatus(message.id, message.outgoingStatus);
    model->updateAlbumIfExists(message.albumId, message.image, message.id);
    if (message.editedAt != 0)
      model->updateEditedMessage(message.id, message.text, message.text, message.parsedText,
                                 message.contentType, message.mentioned, false, message.links, {});
    if (!message.seen) model->markAsUnread(message.id);
    checkRows(*model, "rows ordered after the id operations");
  }
  for (const auto& [chatId, ids] : signal->deletedMessages) {
    for (const auto& id : ids) model->markMessageDeleted(id, chatId, {});
  }
  for (const auto& removed : signal->removedMessages) model->removeItem(removed.messageId);
  checkRows(*model, "rows ordered after removals");
  for (std::size_t i = 0; i < signal->messages.size(); i += 2)
    model->removeItem(signal->messages[i].id);
  checkRows(*model, "rows ordered after removing every other message");
  model->clear();
  return 0;
}
