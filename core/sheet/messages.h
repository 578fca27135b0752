// What the sheet tells the user, each message in one piece, so that the words
// a user reports lead here.
#pragma once

namespace talvrin::msg {

// clang-format off
inline constexpr char kAmmoAtLeastOneTon[] = "この弾薬は最低１ｔ積む必要があります。";
inline constexpr char kNoFreeSlots[] = "必要な空き装備欄が足りません。装備できません。";
inline constexpr char kActuatorOnArm[] = "駆動装置は腕に装備してください。";
inline constexpr char kTooFewSlots[] = "この装備は装備欄数が足りない為、装備できません。";
inline constexpr char kChooseAmmoTons[] = "弾薬を何トン積むか選択してください。";
inline constexpr char kNoWeaponChosen[] = "削除する武器が選択されていません！";
inline constexpr char kHeatSinksBelowZero[] = "内臓放熱器を０以下にすることは出来ません。";
// clang-format on

}  // namespace talvrin::msg
