#pragma once

namespace zr {

/// Gives the system's standard warning sound; the practice countdown uses it for its last
/// seconds. Silent where the desktop has no bell.
void beep();

}  // namespace zr
