/*
 * Declares what QML can reach on the leaderboard view and owns the list model behind it. The
 * paging properties and the two forwarded calls go to the module interface, which answers from the
 * market service, so the view stores no paging state. The model reads its tokens along the same
 * path, through an accessor bound to the delegate.
 */
#include "modules/main_market/view.h"

#include "dispatch/class_builder.h"

namespace modules::main_market {

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  // Built on the first call and shared by all views afterwards.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("marketLeaderboardLoadingChanged")
          .signal("totalMarketLeaderboardModelCountChanged")
          .signal("currentPageChanged")
          .signal("marketLeaderboardModelChanged")
          .property("marketLeaderboardLoading", &ModuleInterface::getMarketLeaderboardLoading,
                    "marketLeaderboardLoadingChanged")
          .refresh("setMarketLeaderboardLoading", "marketLeaderboardLoadingChanged")
          .property("totalMarketLeaderboardModelCount",
                    &ModuleInterface::getTotalMarketLeaderboardModelCount,
                    "totalMarketLeaderboardModelCountChanged")
          .refresh("setTotalMarketLeaderboardModelCount", "totalMarketLeaderboardModelCountChanged")
          .property("currentPage", &ModuleInterface::getCurrentPage, "currentPageChanged")
          .refresh("setCurrentPage", "currentPageChanged")
          .property("marketLeaderboardModel", &V::getMarketLeaderboardModel,
                    "marketLeaderboardModelChanged")
          .forward("requestMarketTokenPage", &ModuleInterface::requestMarketTokenPage,
                   {"page", "pageSize", "sortOrder"})
          .forward("unsubscribeFromUpdates", &ModuleInterface::unsubscribeFromUpdates)
          .build();
  return info;
}

// The accessor refers to the delegate itself, which must therefore outlive the model. The variant
// wraps *model_, so model_ has to stay declared before modelVariant_: members are initialised in
// declaration order.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      model_(dispatch::make<MarketLeaderboardModel>(
          [&delegate] { return delegate.getMarketLeaderboardDataSource(); })),
      modelVariant_(*model_) {}

void View::release() {
  // The model is released while model_ still points to it. After this, model() would dereference
  // null, so callers check for a released view first.
  if (model_) model_->release();
  model_.reset();
  modelVariant_ = dispatch::QVariant();
  ScreenView::release();
}

}  // namespace modules::main_market
