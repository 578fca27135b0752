// What the form tells the user, each message in one piece, so that the words
// a user reports lead here.
#pragma once

#include <string>

namespace talvrin::msg {

// clang-format off
inline std::string PrintFailed(const std::string& reason) { return "記録シートを印刷できませんでした。\n" + reason; }
inline std::string CopyFailed(const std::string& reason) { return "テキストをクリップボードにコピーできませんでした。\n" + reason; }
inline std::string TextSaveFailed(const std::string& reason) { return "テキストを保存できませんでした。\n" + reason; }
// clang-format on

}  // namespace talvrin::msg
