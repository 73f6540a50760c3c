#include "modules/main_market/view.h"

#include "dispatch/class_builder.h"

namespace modules::main_market {

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("marketLeaderboardLoadingChanged")
          .signal("totalMarketLeaderboardModelCountChanged")
          .signal("currentPageChanged")
          .signal("marketLeaderboardModelChanged")
          .slot("getMarketLeaderboardLoading", &V::getMarketLeaderboardLoading)
          .slot("setMarketLeaderboardLoading", &V::setMarketLeaderboardLoading)
          .slot("getTotalMarketLeaderboardModelCount", &V::getTotalMarketLeaderboardModelCount)
          .slot("setTotalMarketLeaderboardModelCount", &V::setTotalMarketLeaderboardModelCount)
          .slot("getCurrentPage", &V::getCurrentPage)
          .slot("setCurrentPage", &V::setCurrentPage)
          .slot("getMarketLeaderboardModel", &V::getMarketLeaderboardModel)
          .slot("requestMarketTokenPage", &V::requestMarketTokenPage,
                {"page", "pageSize", "sortOrder"})
          .slot("unsubscribeFromUpdates", &V::unsubscribeFromUpdates)
          .property(dispatch::PropertyDefinition{
              "marketLeaderboardLoading", dispatch::MetaType::Bool, "getMarketLeaderboardLoading",
              "", "marketLeaderboardLoadingChanged"})
          .property(dispatch::PropertyDefinition{
              "totalMarketLeaderboardModelCount", dispatch::MetaType::Int,
              "getTotalMarketLeaderboardModelCount", "", "totalMarketLeaderboardModelCountChanged"})
          .property(dispatch::PropertyDefinition{"currentPage", dispatch::MetaType::Int,
                                                 "getCurrentPage", "", "currentPageChanged"})
          .property(dispatch::PropertyDefinition{
              "marketLeaderboardModel", dispatch::MetaType::QVariant, "getMarketLeaderboardModel",
              "", "marketLeaderboardModelChanged"})
          .build();
  return info;
}

View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      model_(dispatch::make<MarketLeaderboardModel>(
          [&delegate] { return delegate.getMarketLeaderboardDataSource(); })),
      modelVariant_(*model_) {}

void View::release() {
  if (model_) model_->release();
  model_.reset();
  modelVariant_ = dispatch::QVariant();
  ScreenView::release();
}

}  // namespace modules::main_market
