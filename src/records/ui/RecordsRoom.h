#pragma once

namespace zr {

class MainWindowHost;

/// Switches on "学习进阶" on the navigation bar; its panel is built on the first press.
void installRecordsPanels(MainWindowHost& host);

}  // namespace zr
