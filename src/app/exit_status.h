#pragma once

namespace app {

// The exit statuses of every subcommand: one for usage errors, one for a command that could not do
// its work, and one for each way `cardshell run` can end short of the game's end.
enum ExitStatus : int {
  kExitOk = 0,             // done; `run`: the game ended, or the hand-over was reached with --until entered
  kExitFailed = 1,         // the command could not do its work (said on standard error)
  kExitUsage = 2,          // an unknown subcommand or option, or a value out of its range
  kExitRetryWindow = 3,    // `run`: the boot ended in the retry window
  kExitStoreUpdate = 4,    // `run`: the boot sent the player to the store
  kExitTimedOut = 5,       // `run`: no outcome within --timeout
  kExitGameFailed = 6,     // `run`: the game could not start
  kExitQuit = 7,           // `run`: the app quit before the game (a broken configuration)
  kExitInterrupted = 130,  // `run`: stopped by Ctrl-C or SIGTERM (128 + SIGINT, as shells say)
};

}  // namespace app
