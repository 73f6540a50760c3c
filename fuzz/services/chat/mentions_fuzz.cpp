// Any message text, and any contact names, through the mention rewriting both ways: no crash,
// hang or leak, and a text without "@" comes back as it was. The input's lines before the last
// are the contacts' display names (the odd ones also ENS names), the last line is the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "services/chat/mentions.h"

namespace {

constexpr std::size_t kMaxContacts = 16;

std::vector<services::contacts::ContactsDto> contactsOf(std::string_view names) {
  std::vector<services::contacts::ContactsDto> contacts;
  while (!names.empty() && contacts.size() < kMaxContacts) {
    const std::size_t end = names.find('\n');
    services::contacts::ContactsDto contact;
    contact.id = "0x04" + std::string(128, "0123456789abcdef"[contacts.size()]);
    contact.displayName = std::string(names.substr(0, end));
    if (contacts.size() % 2 == 1) contact.name = contact.displayName + ".eth";
    contacts.push_back(std::move(contact));
    if (end == std::string_view::npos) break;
    names.remove_prefix(end + 1);
  }
  return contacts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::asText(data, size);
  const std::size_t lastLine = input.rfind('\n');
  const std::string_view text =
      lastLine == std::string_view::npos ? input : input.substr(lastLine + 1);
  const auto contacts = contactsOf(lastLine == std::string_view::npos ? std::string_view()
                                                                      : input.substr(0, lastLine));
  const std::string names = services::chat::replacePubKeysWithNames(contacts, text);
  const std::string keys = services::chat::replaceNamesWithPubKeys(contacts, text);
  if (text.find('@') == std::string_view::npos)
    fuzz::check(names == text && keys == text, "a text without a mention stays as it is");
  return 0;
}
