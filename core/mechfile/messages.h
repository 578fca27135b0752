// What the data file's reading, saving and updating tell the user, each
// message in one piece, so that the words a user reports lead here. A message
// with a number, a name or a path in it is a function.
#pragma once

#include <cstddef>
#include <string>

namespace talvrin::msg {

// clang-format off

// Reading the data file.
inline constexpr char kNoDataFile[] = "メックデータファイルが存在しません。";
inline std::string TooLargeToRead(long long mib, const std::string& path) { return "メックデータファイルが大きすぎるため読み込めません（" + std::to_string(mib) + "MiBまで）。\n" + path; }
inline std::string WrittenInToRead(const std::string& encoding, const std::string& path) { return "メックデータファイルは" + encoding + "で書かれているため読み込めません。\n" + path + "\nShift_JIS（コードページ932）で保存し直してください。"; }
inline std::string NotReadInUse(const std::string& path) { return "メックデータファイルを読み込めません。\n" + path + "\n他のプログラムがメックデータファイルを使用中です。"; }
inline std::string NotReadCause(const std::string& path, const std::string& cause) { return "メックデータファイルを読み込めません。\n" + path + "\n" + cause; }
inline std::string NotReadCheckPermission(const std::string& path) { return "メックデータファイルを読み込めません。\n" + path + "\nファイルの読み取り権限を確認してください。"; }
inline constexpr char kNoConversion[] = "文字コードの変換（Shift_JIS）が使用できないため、メックデータファイルを読み込めません。";
// A line that stops the reading, and why.
inline std::string LineNotRead(int line, const std::string& why) { return "メックデータファイルの" + std::to_string(line) + "行目を読み込めません（" + why + "）。\n" + std::to_string(line) + "行目以降は読み込まれていませんが、ファイルには残されています。"; }
inline std::string TooManyDesigns(int most) { return "メックデータは" + std::to_string(most) + "件までしか読み込めません"; }
inline constexpr char kNotShiftJis[] = "Shift_JISとして読めない文字があります";
inline constexpr char kNotQuoted[] = "行の最初と最後が二重引用符ではありません";
inline constexpr char kTooFewFields[] = "項目の数が足りません";
inline std::string NotANumber(const std::string& field) { return "「" + field + "」が数値ではありません"; }

// The sheet's fields on their way into a record.
inline constexpr char kArmourNotNumber[] = "装甲値に数値以外が入力されています。";
inline std::string NotInt16(const std::string& field) { return "「" + field + "」の値を-32768から32767までの整数として保存できません。"; }
inline std::string FieldRefused(const std::string& field, const std::string& problem) { return "「" + field + "」に" + problem; }
inline constexpr char kNoComma[] = "「,」（カンマ）は使えません。";
inline constexpr char kNoControlCharacters[] = "制御文字は使えません。";
inline constexpr char kNotStorableInShiftJis[] = "Shift_JISで保存できない文字が含まれています。";

// Saving, choosing and updating.
inline constexpr char kNoData[] = "データがありません";
inline constexpr char kSaved[] = "保存終了";
inline constexpr char kSaveMayBeLeftAtEnd[] = "このメックデータの一部または全部が、ファイルの末尾に残っているおそれがあります。";
inline constexpr char kSaveNotSaved[] = "このメックデータは保存されていません。";
inline constexpr char kNothingToSelect[] = "選択できるメックデータがありません。";
inline constexpr char kPartlyLoaded[] = "このメックデータは一部を読み込めませんでした。\n重量や装備が記録と異なる可能性があります。このまま保存すると、読み込めなかった内容は失われます。";
// A design whose equipment would not fit the sheet, and why.
inline std::string TooLargeToLoad(const std::string& code, const std::string& why) { return "メックデータ「" + code + "」は大きすぎるため読み込めません。\n" + why + "\nファイルのこのメックデータは、そのまま残されます。"; }
inline std::string TooManyRows(std::size_t rows, std::size_t most) { return "装備が" + std::to_string(rows) + "行あり、読み込めるのは" + std::to_string(most) + "行までです。"; }
inline std::string TooManyBytes(std::size_t bytes, std::size_t most) { return "装備の記録が" + std::to_string(bytes) + "バイトあり、読み込めるのは" + std::to_string(most) + "バイトまでです。"; }
inline constexpr char kUnreadFileNotOverwritten[] = "メックデータファイルを読み込めなかったため、上書きできません。\nデータは保存されていません。";
inline constexpr char kNoneSelectedToUpdate[] = "更新するメックデータが選択されていません。";
// Which design of an update holds a character that code page 932 lacks:
// one by its code, or, when none alone does, the designs as a whole.
inline constexpr char kTheDesigns[] = "メックデータ";
inline std::string DesignCode(const std::string& code) { return "「" + code + "」"; }
inline std::string UpdateNotStorable(const std::string& which) { return which + "にShift_JISで保存できない文字が含まれています。\nデータは保存されていません。"; }
inline constexpr char kChangedSinceRead[] = "メックデータファイルが読込後に変更されています。再読込してから更新してください。";
inline constexpr char kUpdateLeftFileAsItWas[] = "ファイルは元のまま残されています。データは保存されていません。";
inline constexpr char kUpdateUnsettled[] = "メックデータファイルを更新しましたが、ディスクへの書き込みを確認できませんでした。\n電源が切れると、更新が失われるおそれがあります。";

// A refused write: what happened, why when it is known, and what it left.
inline std::string WriteFailed(const std::string& why, const std::string& consequence) { return "メックデータファイルに書き込めませんでした。\n" + (why.empty() ? "" : why + "\n") + consequence; }
inline constexpr char kWriterBusy[] = "他のウィンドウがメックデータファイルに書き込み中です。しばらくしてからもう一度保存してください。";
inline constexpr char kNotRegularFile[] = "メックデータファイルの場所にあるのは通常のファイルではありません。";
inline constexpr char kWriteNotAllowed[] = "メックデータファイルへの書き込みが許可されていません。";
inline std::string WrittenIn(const std::string& encoding) { return "メックデータファイルは" + encoding + "で書かれています。"; }
inline std::string TooLargeToWrite(long long mib) { return "メックデータファイルが大きさの上限（" + std::to_string(mib) + "MiB）を超えます。"; }
inline constexpr char kOtherUsersFile[] = "このフォルダーでは、他のユーザーのメックデータファイルを置き換えられません。";
inline constexpr char kFolderNotWritable[] = "メックデータファイルのフォルダーに書き込む権限がありません。書き込みできるフォルダーにプログラムを置いてください。";
inline constexpr char kNoLocking[] = "メックデータファイルのフォルダーのファイルシステムはロックに対応していません。";
inline std::string LockFileNotOpened(const std::string& name) { return "ロック用のファイル「" + name + "」を開けません。"; }
inline std::string LockFileInUse(const std::string& name) { return "他のプログラムがロック用のファイル「" + name + "」を使用中です。そのプログラムを閉じてから、もう一度試してください。"; }
inline constexpr char kFolderNotLocked[] = "メックデータファイルのフォルダーをロックできません。";
inline constexpr char kNoFlush[] = "メックデータファイルのファイルシステムはディスクへの書き出しに対応していません。";
inline constexpr char kHardLinked[] = "メックデータファイルには別の名前（ハードリンク）があるため、上書きできません。";
inline constexpr char kDiskFull[] = "ディスクの空き容量が足りません。";
inline constexpr char kQuotaReached[] = "ディスクの使用量の上限（クォータ）に達しています。";
inline constexpr char kReadOnlyFileSystem[] = "メックデータファイルは読み取り専用のファイルシステムにあります。";
inline constexpr char kPathTooLong[] = "メックデータファイルのパスが長すぎます。";
inline constexpr char kInUseByOther[] = "他のプログラムがメックデータファイルを使用中です。";
inline constexpr char kMountPoint[] = "メックデータファイルはマウントポイントのため、置き換えられません。";
inline constexpr char kInputOutputError[] = "ディスクの読み書きに失敗しました（入出力エラー）。ディスクやネットワークの接続を確認してください。";
inline constexpr char kAcrossFileSystems[] = "一時ファイルとメックデータファイルが別々のファイルシステムにあるため、置き換えられません。";
inline constexpr char kTooManyOpenFiles[] = "開いているファイルが多すぎます。他のプログラムを終了してから、もう一度試してください。";
inline constexpr char kOutOfMemory[] = "メモリが足りません。";
inline constexpr char kAccessDenied[] = "メックデータファイルへのアクセスが拒否されました。";
inline constexpr char kNotFound[] = "メックデータファイルまたはそのフォルダーが見つかりません。";
inline constexpr char kFileTooBig[] = "ファイルシステムが扱えるファイルの大きさを超えます。";
inline constexpr char kNotSupported[] = "メックデータファイルのファイルシステムはこの操作に対応していません。";
inline constexpr char kConnectionLost[] = "ネットワーク上のメックデータファイルとの接続が失われました。";
// No line of our own: the system's words, which are not in Japanese.
inline std::string SystemError(const std::string& words) { return "システムのエラー：" + words; }

// Why a file other than the data file (the record sheet's SVG or PDF) was
// not written; other causes are the system's words.
inline constexpr char kOutputNotRegular[] = "その場所にあるのは通常のファイルではありません。";
inline constexpr char kOutputIsDataFile[] = "メックデータファイルには書き込めません。";
inline constexpr char kOutputReadOnly[] = "ファイルは読み取り専用です。";
inline constexpr char kOutputMountPoint[] = "マウントポイントのため、置き換えられません。";

// clang-format on

}  // namespace talvrin::msg
