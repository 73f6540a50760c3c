#pragma once

#include <string_view>

namespace services::privacy {

// Re-encrypts the database with the argument's hashed passwords; delivers
// {"error": "" or the failure's text, "result": the backend's reply or ""}.
void changeDatabasePasswordTask(std::string_view argEncoded);

}  // namespace services::privacy
