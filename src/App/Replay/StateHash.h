#pragma once

#include <cstdint>
#include <string>

namespace Tollmere::App {

class GameSession;

// A digest of where a session stands: every saved value (key, type and value) and, for every
// object of the active scene in pre-order (inactive ones too), its name, whether it is active,
// and its world position, world rotation and local scale, bit for bit. Two runs that hash alike
// left the same progress and the same board.
// After the session quit: the hash as it stood when the quit hooks had run and the store was
// flushed, before the scene was taken down.
std::uint64_t StateHash(GameSession& session);
// The same of the session as it is now.
std::uint64_t CurrentStateHash(GameSession& session);

// "0x" and sixteen hex digits.
std::string HashText(std::uint64_t hash);

}  // namespace Tollmere::App
