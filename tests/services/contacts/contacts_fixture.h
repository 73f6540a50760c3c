#pragma once

#include <memory>
#include <string>
#include <vector>

#include "service_fixture.h"
#include "services/contacts/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"

namespace services::contacts::testing {

using core::json::JsonNode;
using services::testing::fake;

// A valid chat key made of one repeated hexadecimal digit.
std::string keyOf(char digit);

// The contacts service over the stand-in backend with a profile logged in (its key is the
// user profile's), the recording fake bridge and a worker pool. Every event of the service,
// and "parseRawActivityCenterNotifications", is recorded by name.
class ContactsTest : public services::testing::ServiceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Names of the events recorded since the last `mark`, in order.
  std::vector<std::string> eventNames() const;
  // The argument of the n-th event recorded since the last mark.
  template <class T>
  std::shared_ptr<T> argsAt(std::size_t index) const {
    return backend::argsAs<T>(events.at(index).second);
  }
  // Forgets the events and the backend calls recorded so far.
  void mark();
  // Calls of an export or a JSON-RPC method since the last mark.
  std::size_t callsSinceMark(const std::string& exportOrMethod);
  // The JSON-RPC methods called since the last mark, in order, with their params.
  std::vector<std::pair<std::string, JsonNode>> rpcCalls();
  // The next reply of `method` has this result.
  static void scriptResult(const std::string& method, const JsonNode& result);
  // The next call of `method` fails with a backend error.
  static void failNext(const std::string& method);
  // Stores records in the stand-in's messenger of the logged-in profile.
  static void seed(const JsonNode& seeded);
  // Runs init and delivers the initial load.
  void initAndLoad();

  std::string ownKey;
  std::shared_ptr<settings::Service> settingsService;
  std::shared_ptr<network::Service> networkService;
  std::shared_ptr<Service> service;

 private:
  std::size_t callsSeen_ = 0;
};

}  // namespace services::contacts::testing
