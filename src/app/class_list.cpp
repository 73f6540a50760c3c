#include "app/class_list.h"

#include "backend/signals_manager.h"
#include "backend/urls_manager.h"
#include "dispatch/release_queue.h"
#include "global/debouncer.h"
#include "global/feature_flags.h"
#include "global/global_events.h"
#include "global/loader_deactivator.h"
#include "global/local_account_sensitive_settings.h"
#include "global/local_account_settings.h"
#include "global/local_app_settings.h"
#include "global/user_profile.h"
#include "global/utils.h"
#include "modules/authentication/module.h"
#include "modules/keypair_import/view.h"
#include "modules/main/activity_center/view.h"
#include "modules/main/app_search/chat_search_model.h"
#include "modules/main/app_search/view.h"
#include "modules/main/browser_section/bookmarks/view.h"
#include "modules/main/browser_section/current_account/view.h"
#include "modules/main/browser_section/dapps/view.h"
#include "modules/main/browser_section/view.h"
#include "modules/main/chat_section/active_item.h"
#include "modules/main/chat_section/chat_content/chat_details.h"
#include "modules/main/chat_section/chat_content/input_area/preserved_properties.h"
#include "modules/main/chat_section/chat_content/input_area/urls_model.h"
#include "modules/main/chat_section/chat_content/input_area/view.h"
#include "modules/main/chat_section/chat_content/messages/view.h"
#include "modules/main/chat_section/chat_content/users/view.h"
#include "modules/main/chat_section/chat_content/view.h"
#include "modules/main/chat_section/model.h"
#include "modules/main/chat_section/view.h"
#include "modules/main/communities/curated_community_model.h"
#include "modules/main/communities/discord_categories_model.h"
#include "modules/main/communities/discord_channels_model.h"
#include "modules/main/communities/discord_file_list_model.h"
#include "modules/main/communities/discord_import_errors_model.h"
#include "modules/main/communities/discord_import_tasks_model.h"
#include "modules/main/communities/token_list_model.h"
#include "modules/main/communities/tokens/view.h"
#include "modules/main/communities/view.h"
#include "modules/main/ephemeral_notification_model.h"
#include "modules/main/gifs/gif_column_model.h"
#include "modules/main/gifs/view.h"
#include "modules/main/notifications_manager/notifications_manager.h"
#include "modules/main/profile_section/about/view.h"
#include "modules/main/profile_section/advanced/view.h"
#include "modules/main/profile_section/contacts/models.h"
#include "modules/main/profile_section/contacts/view.h"
#include "modules/main/profile_section/devices/model.h"
#include "modules/main/profile_section/devices/view.h"
#include "modules/main/profile_section/communities/view.h"
#include "modules/main/profile_section/ens_usernames/model.h"
#include "modules/main/profile_section/ens_usernames/view.h"
#include "modules/main/profile_section/notifications/model.h"
#include "modules/main/profile_section/notifications/view.h"
#include "modules/main/profile_section/privacy/view.h"
#include "modules/main/profile_section/profile/models.h"
#include "modules/main/profile_section/profile/view.h"
#include "modules/main/profile_section/quenlet/view.h"
#include "modules/main/profile_section/sync/model.h"
#include "modules/main/profile_section/sync/view.h"
#include "modules/main/profile_section/tevu/view.h"
#include "modules/main/profile_section/view.h"
#include "modules/main/profile_section/wallet/accounts/view.h"
#include "modules/main/profile_section/wallet/view.h"
#include "modules/main/section_details.h"
#include "modules/main/section_model.h"
#include "modules/main/stickers/view.h"
#include "modules/main/view.h"
#include "modules/main/wallet_section/accounts/model.h"
#include "modules/main/wallet_section/accounts/view.h"
#include "modules/main/wallet_section/activity/controller.h"
#include "modules/main/wallet_section/all_collectibles/view.h"
#include "modules/main/wallet_section/all_tokens/market_details_item.h"
#include "modules/main/wallet_section/all_tokens/view.h"
#include "modules/main/wallet_section/collectible_details/controller.h"
#include "modules/main/wallet_section/connector/controller.h"
#include "modules/main/wallet_section/wallet_connect/controller.h"
#include "modules/main/wallet_section/collectibles/controller.h"
#include "modules/main/wallet_section/assets/view.h"
#include "modules/main/wallet_section/buy_sell_crypto/view.h"
#include "modules/main/wallet_section/following_addresses/view.h"
#include "modules/main/wallet_section/networks/view.h"
#include "modules/main/wallet_section/overview/view.h"
#include "modules/main/wallet_section/saved_addresses/view.h"
#include "modules/main/wallet_section/send/transaction_routes.h"
#include "modules/main/wallet_section/send/view.h"
#include "modules/main/wallet_section/send_new/path_model.h"
#include "modules/main/wallet_section/send_new/view.h"
#include "modules/main/wallet_section/view.h"
#include "modules/main_market/view.h"
#include "modules/main_network_connection/view.h"
#include "modules/main_shared_urls/view.h"
#include "modules/onboarding/view.h"
#include "modules/quenlet_channel/view.h"
#include "modules/quenlet_management/view.h"
#include "modules/shared/derived_address_item.h"
#include "modules/shared/keypair_account_model.h"
#include "modules/shared/keypair_model.h"
#include "modules/shared/link_preview_model.h"
#include "modules/shared/member_model.h"
#include "modules/shared/message_item.h"
#include "modules/shared/message_model.h"
#include "modules/shared/message_reaction_model.h"
#include "modules/shared/payment_request_model.h"
#include "modules/shared/token_model.h"
#include "modules/shared/token_owners_model.h"
#include "modules/shared/token_permissions/chat_list_model.h"
#include "modules/shared/token_permissions/criteria_model.h"
#include "modules/shared/token_permissions/permissions_model.h"
#include "modules/shared/user_model.h"
#include "modules/shared/wallet_account_item.h"
#include "modules/signing/module.h"
#include "modules/shared/derived_address_model.h"
#include "modules/wallet_add_account/view.h"
#include "services/about/service.h"
#include "services/accounts/service.h"
#include "services/activity_center/service.h"
#include "services/chat/dto/link_preview_thumbnail.h"
#include "services/chat/dto/mirvok_community_link_preview.h"
#include "services/chat/dto/mirvok_contact_link_preview.h"
#include "services/chat/dto/standard_link_preview.h"
#include "services/chat/service.h"
#include "services/collectible/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "services/currency/currency_amount.h"
#include "services/currency/service.h"
#include "services/devices/service.h"
#include "services/following_address/service.h"
#include "services/general/service.h"
#include "services/mailservers/service.h"
#include "services/market/service.h"
#include "services/message/service.h"
#include "services/network/network_item.h"
#include "services/network_connection/service.h"
#include "services/node/service.h"
#include "services/privacy/service.h"
#include "services/profile/service.h"
#include "services/quenlet_v2/service.h"
#include "services/ramp/service.h"
#include "services/saved_address/service.h"
#include "services/connector/service.h"
#include "services/wallet_connect/service.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/ens/service.h"
#include "services/gif/service.h"
#include "services/stickers/service.h"
#include "services/token/service.h"
#include "services/transaction/service.h"
#include "services/wallet_account/service.h"

namespace app {

std::span<const dispatch::ClassInfo* const> programClasses() {
  // Each program class with a descriptor of its own, once. Order does not
  // matter: a class's base is always built first.
  // clang-format off
  static const dispatch::ClassInfo* const classes[] = {
      &global::GlobalEvents::staticClassInfo(),
      &modules::main::notifications_manager::NotificationsManager::staticClassInfo(),
      &global::LoaderDeactivator::staticClassInfo(),
      &backend::SignalsManager::staticClassInfo(),
      &backend::UrlsManager::staticClassInfo(),
      &global::FeatureFlags::staticClassInfo(),
      &services::settings::Service::staticClassInfo(),
      &services::accounts::Service::staticClassInfo(),
      &services::contacts::Service::staticClassInfo(),
      &services::community::Service::staticClassInfo(),
      &services::community_tokens::Service::staticClassInfo(),
      &modules::authentication::View::staticClassInfo(),
      &modules::signing::View::staticClassInfo(),
      &services::general::Service::staticClassInfo(),
      &services::quenlet_v2::Service::staticClassInfo(),
      &services::node::Service::staticClassInfo(),
      &services::mailservers::Service::staticClassInfo(),
      &services::privacy::Service::staticClassInfo(),
      &services::devices::Service::staticClassInfo(),
      &services::wallet_account::Service::staticClassInfo(),
      &services::activity_center::Service::staticClassInfo(),
      &services::stickers::Service::staticClassInfo(),
      &services::gif::Service::staticClassInfo(),
      &services::ens::Service::staticClassInfo(),
      &services::profile::Service::staticClassInfo(),
      &services::transaction::Service::staticClassInfo(),
      &services::saved_address::Service::staticClassInfo(),
      &services::collectible::Service::staticClassInfo(),
      &services::ramp::Service::staticClassInfo(),
      &services::following_address::Service::staticClassInfo(),
      &services::about::Service::staticClassInfo(),
      &services::wallet_connect::Service::staticClassInfo(),
      &services::connector::Service::staticClassInfo(),
      &global::LocalAppSettings::staticClassInfo(),
      &global::LocalAccountSettings::staticClassInfo(),
      &global::LocalAccountSensitiveSettings::staticClassInfo(),
      &global::Debouncer::staticClassInfo(),
      &global::UserProfile::staticClassInfo(),
      &global::Utils::staticClassInfo(),
      &services::currency::CurrencyAmount::staticClassInfo(),
      &services::network::NetworkItem::staticClassInfo(),
      &services::network::RpcProviderItem::staticClassInfo(),
      &modules::shared::member_model::Model::staticClassInfo(),
      &modules::shared::KeyPairAccountItem::staticClassInfo(),
      &modules::shared::KeyPairAccountModel::staticClassInfo(),
      &modules::shared::KeyPairItem::staticClassInfo(),
      &modules::shared::KeyPairModel::staticClassInfo(),
      &modules::shared::TokenModel::staticClassInfo(),
      &modules::shared::TokenOwnersModel::staticClassInfo(),
      &modules::shared::token_permissions::TokenCriteriaModel::staticClassInfo(),
      &modules::shared::token_permissions::TokenPermissionChatListModel::staticClassInfo(),
      &modules::shared::token_permissions::TokenPermissionsModel::staticClassInfo(),
      &modules::shared::user_model::Model::staticClassInfo(),
      &modules::shared::message_reaction_model::MessageReactionModel::staticClassInfo(),
      &modules::shared::link_preview_model::Model::staticClassInfo(),
      &modules::shared::payment_request_model::Model::staticClassInfo(),
      &modules::shared::message_item::TransactionParametersItem::staticClassInfo(),
      &modules::shared::message_model::Model::staticClassInfo(),
      &modules::shared::WalletAccountItem::staticClassInfo(),
      &modules::shared::wallet_accounts::Item::staticClassInfo(),
      &services::chat::LinkPreviewThumbnail::staticClassInfo(),
      &services::chat::StandardLinkPreview::staticClassInfo(),
      &services::chat::MirvokContactLinkPreview::staticClassInfo(),
      &services::chat::MirvokCommunityLinkPreview::staticClassInfo(),
      &services::chat::MirvokCommunityChannelLinkPreview::staticClassInfo(),
      &modules::main::SectionModel::staticClassInfo(),
      &modules::main::SectionDetails::staticClassInfo(),
      &modules::main::EphemeralNotificationModel::staticClassInfo(),
      &modules::main::View::staticClassInfo(),
      &services::token::Service::staticClassInfo(),
      &services::currency::Service::staticClassInfo(),
      &modules::main::wallet_section::View::staticClassInfo(),
      &modules::main::wallet_section::overview::View::staticClassInfo(),
      &modules::main::wallet_section::accounts::View::staticClassInfo(),
      &modules::main::wallet_section::accounts::Model::staticClassInfo(),
      &modules::main::wallet_section::assets::View::staticClassInfo(),
      &modules::main::wallet_section::assets::Model::staticClassInfo(),
      &modules::main::wallet_section::assets::BalancesModel::staticClassInfo(),
      &modules::main::wallet_section::networks::View::staticClassInfo(),
      &modules::main::wallet_section::networks::Model::staticClassInfo(),
      &modules::main::wallet_section::networks::RpcProvidersModel::staticClassInfo(),
      &modules::main::wallet_section::saved_addresses::View::staticClassInfo(),
      &modules::main::wallet_section::saved_addresses::Model::staticClassInfo(),
      &modules::main::wallet_section::following_addresses::View::staticClassInfo(),
      &modules::main::wallet_section::following_addresses::Model::staticClassInfo(),
      &modules::main::wallet_section::buy_sell_crypto::View::staticClassInfo(),
      &modules::main::wallet_section::buy_sell_crypto::Model::staticClassInfo(),
      &modules::main::wallet_section::buy_sell_crypto::AssetsModel::staticClassInfo(),
      &modules::main::wallet_section::activity::Status::staticClassInfo(),
      &modules::main::wallet_section::send::NetworkRouteModel::staticClassInfo(),
      &modules::main::wallet_section::send::GasFeesItem::staticClassInfo(),
      &modules::main::wallet_section::send::SuggestedRouteItem::staticClassInfo(),
      &modules::main::wallet_section::send::SuggestedRouteModel::staticClassInfo(),
      &modules::main::wallet_section::send::GasEstimateItem::staticClassInfo(),
      &modules::main::wallet_section::send::TransactionRoutes::staticClassInfo(),
      &modules::main::wallet_section::send::View::staticClassInfo(),
      &modules::main::wallet_section::send_new::PathModel::staticClassInfo(),
      &modules::main::wallet_section::send_new::View::staticClassInfo(),
      &modules::main::wallet_section::activity::EventsHandler::staticClassInfo(),
      &modules::main::wallet_section::activity::TransactionIdentity::staticClassInfo(),
      &modules::main::wallet_section::activity::ActivityEntry::staticClassInfo(),
      &modules::main::wallet_section::activity::Model::staticClassInfo(),
      &modules::main::wallet_section::activity::RecipientsModel::staticClassInfo(),
      &modules::main::wallet_section::activity::CollectiblesModel::staticClassInfo(),
      &modules::main::wallet_section::activity::Controller::staticClassInfo(),
      &modules::main::wallet_section::collectible_details::TraitModel::staticClassInfo(),
      &modules::main::wallet_section::collectible_details::OwnershipModel::staticClassInfo(),
      &modules::main::wallet_section::collectible_details::CollectiblesEntry::staticClassInfo(),
      &modules::main::wallet_section::collectible_details::EventsHandler::staticClassInfo(),
      &modules::main::wallet_section::collectible_details::Controller::staticClassInfo(),
      &modules::main::wallet_section::wallet_connect::Controller::staticClassInfo(),
      &modules::main::wallet_section::connector::Controller::staticClassInfo(),
      &modules::main::wallet_section::collectibles::Model::staticClassInfo(),
      &modules::main::wallet_section::collectibles::EventsHandler::staticClassInfo(),
      &modules::main::wallet_section::collectibles::Controller::staticClassInfo(),
      &modules::main::wallet_section::all_collectibles::View::staticClassInfo(),
      &modules::main::wallet_section::all_tokens::View::staticClassInfo(),
      &modules::main::wallet_section::all_tokens::TokensModel::staticClassInfo(),
      &modules::main::wallet_section::all_tokens::TokenListsModel::staticClassInfo(),
      &modules::main::wallet_section::all_tokens::TokenGroupsModel::staticClassInfo(),
      &modules::main::wallet_section::all_tokens::MarketDetailsItem::staticClassInfo(),
      &dispatch::ReleaseQueue::staticClassInfo(),
      &modules::wallet_add_account::View::staticClassInfo(),
      &modules::keypair_import::View::staticClassInfo(),
      &modules::shared::DerivedAddressItem::staticClassInfo(),
      &modules::shared::DerivedAddressModel::staticClassInfo(),
      &modules::wallet_add_account::StateWrapper::staticClassInfo(),
      &modules::keypair_import::StateWrapper::staticClassInfo(),
      &modules::main::profile_section::quenlet::View::staticClassInfo(),
      &modules::main::profile_section::wallet::View::staticClassInfo(),
      &modules::main::profile_section::wallet::accounts::View::staticClassInfo(),
      &modules::main::profile_section::wallet::accounts::Model::staticClassInfo(),
      &modules::main::browser_section::View::staticClassInfo(),
      &modules::main::browser_section::bookmarks::View::staticClassInfo(),
      &modules::main::browser_section::dapps::View::staticClassInfo(),
      &modules::main::browser_section::current_account::View::staticClassInfo(),
      &modules::main::browser_section::bookmarks::Model::staticClassInfo(),
      &modules::main::browser_section::dapps::DappsModel::staticClassInfo(),
      &modules::main::browser_section::dapps::AccountsModel::staticClassInfo(),
      &modules::main::browser_section::dapps::PermissionsModel::staticClassInfo(),
      &modules::main::stickers::View::staticClassInfo(),
      &modules::main::stickers::StickerPackList::staticClassInfo(),
      &modules::main::stickers::StickerList::staticClassInfo(),
      &modules::main::gifs::View::staticClassInfo(),
      &modules::main::gifs::GifColumnModel::staticClassInfo(),
      &modules::main::activity_center::View::staticClassInfo(),
      &modules::main::activity_center::ActivityCenterNotificationModel::staticClassInfo(),
      &modules::main::activity_center::MessageItem::staticClassInfo(),
      &modules::main::activity_center::TokenDataItem::staticClassInfo(),
      &modules::main::chat_section::Model::staticClassInfo(),
      &modules::main::chat_section::ActiveItem::staticClassInfo(),
      &modules::main::chat_section::View::staticClassInfo(),
      &modules::main::communities::View::staticClassInfo(),
      &modules::main::communities::TokenListModel::staticClassInfo(),
      &modules::main::communities::CuratedCommunityModel::staticClassInfo(),
      &modules::main::communities::DiscordFileListModel::staticClassInfo(),
      &modules::main::communities::DiscordCategoriesModel::staticClassInfo(),
      &modules::main::communities::DiscordChannelsModel::staticClassInfo(),
      &modules::main::communities::DiscordImportErrorsModel::staticClassInfo(),
      &modules::main::communities::DiscordImportTasksModel::staticClassInfo(),
      &modules::main::communities::tokens::View::staticClassInfo(),
      &modules::main::app_search::View::staticClassInfo(),
      &modules::main::app_search::ChatSearchModel::staticClassInfo(),
      &modules::main::app_search::SearchResultModel::staticClassInfo(),
      &modules::main::app_search::LocationMenuModel::staticClassInfo(),
      &modules::main::app_search::LocationMenuSubModel::staticClassInfo(),
      &modules::main_network_connection::View::staticClassInfo(),
      &modules::main_shared_urls::View::staticClassInfo(),
      &modules::main_market::View::staticClassInfo(),
      &modules::main::profile_section::View::staticClassInfo(),
      &modules::main::profile_section::profile::View::staticClassInfo(),
      &modules::main::profile_section::profile::ShowcasePreferencesGenericModel::staticClassInfo(),
      &modules::main::profile_section::profile::ShowcasePreferencesSocialLinkModel::staticClassInfo(),
      &modules::main::profile_section::contacts::View::staticClassInfo(),
      &modules::main::profile_section::contacts::ShowcaseContactGenericModel::staticClassInfo(),
      &modules::main::profile_section::contacts::ShowcaseContactAccountModel::staticClassInfo(),
      &modules::main::profile_section::contacts::ShowcaseContactSocialLinkModel::staticClassInfo(),
      &modules::main::profile_section::privacy::View::staticClassInfo(),
      &modules::main::profile_section::about::View::staticClassInfo(),
      &modules::main::profile_section::advanced::View::staticClassInfo(),
      &modules::main::profile_section::devices::View::staticClassInfo(),
      &modules::main::profile_section::devices::Model::staticClassInfo(),
      &modules::main::profile_section::sync::View::staticClassInfo(),
      &modules::main::profile_section::sync::Model::staticClassInfo(),
      &modules::main::profile_section::tevu::View::staticClassInfo(),
      &modules::main::profile_section::notifications::View::staticClassInfo(),
      &modules::main::profile_section::notifications::Model::staticClassInfo(),
      &modules::main::profile_section::ens_usernames::View::staticClassInfo(),
      &modules::main::profile_section::ens_usernames::Model::staticClassInfo(),
      &modules::main::profile_section::communities::View::staticClassInfo(),
      &modules::main_market::MarketLeaderboardModel::staticClassInfo(),
      &modules::main_network_connection::NetworkConnectionItem::staticClassInfo(),
      &modules::quenlet_channel::View::staticClassInfo(),
      &services::network_connection::Service::staticClassInfo(),
      &services::shared_urls::Service::staticClassInfo(),
      &services::market::Service::staticClassInfo(),
      &modules::quenlet_management::View::staticClassInfo(),
      &modules::onboarding::View::staticClassInfo(),
      &modules::onboarding::LoginAccountsModel::staticClassInfo(),
      &services::chat::Service::staticClassInfo(),
      &services::message::Service::staticClassInfo(),
      &modules::main::chat_section::chat_content::ChatDetails::staticClassInfo(),
      &modules::main::chat_section::chat_content::View::staticClassInfo(),
      &modules::main::chat_section::chat_content::messages::View::staticClassInfo(),
      &modules::main::chat_section::chat_content::users::View::staticClassInfo(),
      &modules::main::chat_section::chat_content::input_area::PreservedProperties::staticClassInfo(),
      &modules::main::chat_section::chat_content::input_area::UrlsModel::staticClassInfo(),
      &modules::main::chat_section::chat_content::input_area::View::staticClassInfo(),
  };
  // clang-format on
  return classes;
}

void buildMetaObjects() {
  dispatch::buildMetaObjects(programClasses());
}

}  // namespace app
