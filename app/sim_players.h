#pragma once
// The sim's own players of the games that random fingers never play to their end.
namespace app {

// Fills framework::testing::SimPlayers() (again harmless).
void RegisterSimPlayers();

}  // namespace app
