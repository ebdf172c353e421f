#pragma once

#include "RecognitionState.h"

// The recognisers take shortcuts that give exactly the results of their full
// steps, only sooner: early rejections of texts that no later step could
// accept, and quick tests in front of slow ones. Each shortcut says in a
// comment why it is exact. Tests switch them off to compare both ways on many
// texts; normal operation leaves them on. The switch belongs to the
// recognition state current on the thread.
namespace Shortcuts {

inline bool Enabled() { return TRecognitionState::Current().ShortcutsEnabled; }
inline void SetEnabled(bool on) { TRecognitionState::Current().ShortcutsEnabled = on; }

}  // namespace Shortcuts
