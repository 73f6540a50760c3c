/*
 * Describes the contacts view to the dispatch layer and looks after the lifetime of its list
 * models. Entries made with `forward` go to the module, while those made with `slot` run on the
 * view itself and mainly hand out models. In the other direction the module fills the models and
 * raises the signals by name. The showcase models are cleared together when another user is put on
 * show, and all six models are released before the base class.
 */
#include "modules/main/profile_section/contacts/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section::contacts {

// Names are matched as text: the module calls `emitSignal` with the signal names listed here, and
// properties name their getter and signal the same way. Renaming one means changing each of these
// places, since the compiler does not compare the strings.
const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using dispatch::MetaType;
  // Built once, on the first call, and shared by every view. Two names differ from their targets
  // or need care: `populateContactDetails` runs the module's `addOrUpdateContactItem`, and
  // `showcaseContactCollectiblesModel` comes from the view while `showcaseCollectiblesModel` comes
  // from the module.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("contactsModelChanged")
          .signal<std::string, bool>("contactInfoRequestFinished", {"publicKey", "ok"})
          .signal<std::string>("trustStatusRemoved", {"publicKey"})
          .signal<std::string, bool>("contactRemoved", {"displayName", "theyRemovedUs"})
          .signal("showcaseCollectiblesModelChanged")
          .signal("showcaseForAContactLoadingChanged")
          .signal<std::string>("profileShowcaseAccountsByAddressFetched", {"accounts"})
          .slot("getContactsModel", &V::getContactsModel)
          .forward("sendContactRequest", &M::sendContactRequest, {"publicKey", "message"})
          .forward("switchToOrCreateOneToOneChat", &M::switchToOrCreateOneToOneChat, {"publicKey"})
          .forward("acceptContactRequest", &M::acceptContactRequest,
                   {"publicKey", "contactRequestId"})
          .forward("dismissContactRequest", &M::dismissContactRequest,
                   {"publicKey", "contactRequestId"})
          .forward("getLatestContactRequestForContactAsJson",
                   &M::getLatestContactRequestForContactAsJson, {"publicKey"})
          .forward("changeContactNickname", &M::changeContactNickname, {"publicKey", "nickname"})
          .forward("unblockContact", &M::unblockContact, {"publicKey"})
          .forward("blockContact", &M::blockContact, {"publicKey"})
          .forward("removeContact", &M::removeContact, {"publicKey"})
          .forward("markAsTrusted", &M::markAsTrusted, {"publicKey"})
          .forward("markUntrustworthy", &M::markUntrustworthy, {"publicKey"})
          .forward("removeTrustStatus", &M::removeTrustStatus, {"publicKey"})
          .forward("shareUserUrlWithData", &M::shareUserUrlWithData, {"pubkey"})
          .forward("shareUserUrlWithChatKey", &M::shareUserUrlWithChatKey, {"pubkey"})
          .forward("shareUserUrlWithENS", &M::shareUserUrlWithENS, {"pubkey"})
          .forward("populateContactDetails", &M::addOrUpdateContactItem, {"publicKey"})
          .forward("requestContactInfo", &M::requestContactInfo, {"publicKey"})
          .slot("onContactInfoRequestFinished", &V::onContactInfoRequestFinished,
                {"publicKey", "ok"})
          .slot("getShowcaseContactCommunitiesModel", &V::getShowcaseContactCommunitiesModel)
          .slot("getShowcaseContactAccountsModel", &V::getShowcaseContactAccountsModel)
          .slot("getShowcaseContactCollectiblesModel", &V::getShowcaseContactCollectiblesModel)
          .slot("getShowcaseContactAssetsModel", &V::getShowcaseContactAssetsModel)
          .slot("getShowcaseContactSocialLinksModel", &V::getShowcaseContactSocialLinksModel)
          .forward("getShowcaseCollectiblesModel", &M::getShowcaseCollectiblesModel)
          .forward("isShowcaseForAContactLoading", &M::isShowcaseForAContactLoading)
          .forward("fetchProfileShowcaseAccountsByAddress",
                   &M::fetchProfileShowcaseAccountsByAddress, {"address"})
          .forward("requestProfileShowcase", &M::requestProfileShowcase, {"publicKey"})
          .slot("clearShowcaseModels", &V::clearShowcaseModels)
          .property(
              {"contactsModel", MetaType::QVariant, "getContactsModel", "", "contactsModelChanged"})
          .property({"showcaseContactCommunitiesModel", MetaType::QVariant,
                     "getShowcaseContactCommunitiesModel", "", ""})
          .property({"showcaseContactAccountsModel", MetaType::QVariant,
                     "getShowcaseContactAccountsModel", "", ""})
          .property({"showcaseContactCollectiblesModel", MetaType::QVariant,
                     "getShowcaseContactCollectiblesModel", "", ""})
          .property({"showcaseContactAssetsModel", MetaType::QVariant,
                     "getShowcaseContactAssetsModel", "", ""})
          .property({"showcaseContactSocialLinksModel", MetaType::QVariant,
                     "getShowcaseContactSocialLinksModel", "", ""})
          .property({"showcaseCollectiblesModel", MetaType::QVariant,
                     "getShowcaseCollectiblesModel", "", "showcaseCollectiblesModelChanged"})
          .property({"showcaseForAContactLoading", MetaType::Bool, "isShowcaseForAContactLoading",
                     "", "showcaseForAContactLoadingChanged"})
          .build();
  return info;
}

// The delegate goes to the base class, and forwarded slots end there.
View::View(ModuleInterface& delegate) : ScreenView(delegate) {}

// The models go first and the base class last, so the view itself outlasts its models. A model
// added to this class needs its own line here.
void View::release() {
  contacts_.release();
  communities_.release();
  accounts_.release();
  collectibles_.release();
  assets_.release();
  socialLinks_.release();
  ScreenView::release();
}

// Raises the same signal that the module emits directly after an info request. It does not renew
// the row; only the module's operation of this name does that.
void View::onContactInfoRequestFinished(const std::string& publicKey, bool ok) {
  emitSignal("contactInfoRequestFinished", publicKey, ok);
}

// Empties the five showcase models and leaves the contact list alone. The module calls it before
// it takes on a new key, so a further showcase model must be cleared here too, or the previous
// user's rows would stay until the next answer. The wallet controller's collectibles are not
// affected; they change when the module sets a new filter.
void View::clearShowcaseModels() {
  communities_->clear();
  accounts_->clear();
  collectibles_->clear();
  assets_->clear();
  socialLinks_->clear();
}

}  // namespace modules::main::profile_section::contacts
