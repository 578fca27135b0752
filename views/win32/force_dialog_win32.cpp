#include "views/win32/force_dialog_win32.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "core/form/form.h"
#include "views/win32/wide_text.h"

namespace talvrin {

namespace {

// The designs in a list view with a check box a row; the chosen row's
// pilot below it, in an edit box and two drop-downs.
enum Id : int {
  kList = 100,
  kStatus,
  kPilotLabel,
  kPilot,
  kGunneryLabel,
  kGunnery,
  kPilotingLabel,
  kPiloting,
  kReference,
  kTotals,
  kPrint,
  kClose,
};

class Dialog {
 public:
  Dialog(HWND owner, ForceDialog& model, HFONT font, UINT dpi)
      : owner_(owner), model_(model), font_(font), dpi_(dpi) {}

  void Run();

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  int S(int logical) const { return MulDiv(logical, int(dpi_), 96); }
  HWND Make(const wchar_t* cls, const std::wstring& text, DWORD style, int id, int x, int y, int w,
            int h);
  void Fill();
  void Refresh();
  int Selected() const;
  std::string Row(const char* base, int row) const {
    return std::string(base) + "(" + std::to_string(row) + ")";
  }

  HWND owner_, hwnd_ = nullptr;
  ForceDialog& model_;
  HFONT font_;
  UINT dpi_;
  HWND list_ = nullptr, status_ = nullptr, pilot_ = nullptr, gunnery_ = nullptr,
       piloting_ = nullptr, reference_ = nullptr, totals_ = nullptr, print_ = nullptr;
  bool refreshing_ = false;
};

HWND Dialog::Make(const wchar_t* cls, const std::wstring& text, DWORD style, int id, int x, int y,
                  int w, int h) {
  HWND c = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, S(x), S(y), S(w),
                           S(h), hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  return c;
}

void Dialog::Fill() {
  status_ = Make(L"STATIC", L"", SS_LEFT, kStatus, 10, 8, 600, 18);
  list_ = Make(WC_LISTVIEWW, L"",
               WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, kList, 10,
               30, 600, 220);
  SetWindowTextW(list_, L"設計");
  ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  const struct {
    const wchar_t* title;
    int width;
  } columns[] = {{L"設計", 330}, {L"パイロット", 110}, {L"射撃/操縦", 70}, {L"補正後", 80}};
  for (int i = 0; i < 4; ++i) {
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = const_cast<wchar_t*>(columns[i].title);
    col.cx = S(columns[i].width);
    ListView_InsertColumn(list_, i, &col);
  }
  const int rows = static_cast<int>(model_.force().units().size());
  for (int i = 0; i < rows; ++i) {
    const std::wstring text = Wide(model_.RowText(i));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    ListView_InsertItem(list_, &item);
  }
  Make(L"STATIC", L"パイロット名:", SS_LEFT, kPilotLabel, 10, 262, 80, 20);
  pilot_ = Make(L"EDIT", L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kPilot, 92, 260, 200, 22);
  Make(L"STATIC", L"射撃:", SS_LEFT, kGunneryLabel, 305, 262, 40, 20);
  gunnery_ = Make(L"COMBOBOX", L"", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, kGunnery, 345, 260,
                  50, 200);
  Make(L"STATIC", L"操縦:", SS_LEFT, kPilotingLabel, 410, 262, 40, 20);
  piloting_ = Make(L"COMBOBOX", L"", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, kPiloting, 450,
                   260, 50, 200);
  for (const std::string& s : ForceDialog::SkillItems())
    for (HWND c : {gunnery_, piloting_})
      SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(s).c_str()));
  reference_ = Make(L"BUTTON", L"早見表を付ける", WS_TABSTOP | BS_AUTOCHECKBOX, kReference, 10, 294,
                    200, 20);
  totals_ = Make(L"STATIC", L"", SS_LEFT, kTotals, 10, 322, 600, 20);
  print_ = Make(L"BUTTON", L"印刷…", WS_TABSTOP | BS_PUSHBUTTON, kPrint, 420, 350, 90, 26);
  Make(L"BUTTON", L"閉じる", WS_TABSTOP | BS_PUSHBUTTON, kClose, 520, 350, 90, 26);
  if (rows > 0)
    ListView_SetItemState(list_, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int Dialog::Selected() const { return ListView_GetNextItem(list_, -1, LVNI_SELECTED); }

void Dialog::Refresh() {
  refreshing_ = true;
  const std::string status = model_.StatusText();
  SetWindowTextW(status_, Wide(status).c_str());
  ShowWindow(status_, status.empty() ? SW_HIDE : SW_SHOW);
  const auto& units = model_.force().units();
  for (int i = 0; i < static_cast<int>(units.size()); ++i) {
    const ForceUnit& u = units[static_cast<std::size_t>(i)];
    ListView_SetCheckState(list_, i, u.chosen);
    const std::wstring pilot = Wide(u.pilot),
                       skills = std::to_wstring(u.gunnery) + L"/" + std::to_wstring(u.piloting),
                       adjusted = Wide(model_.AdjustedText(i));
    ListView_SetItemText(list_, i, 1, const_cast<wchar_t*>(pilot.c_str()));
    ListView_SetItemText(list_, i, 2, const_cast<wchar_t*>(skills.c_str()));
    ListView_SetItemText(list_, i, 3, const_cast<wchar_t*>(adjusted.c_str()));
  }
  const int row = Selected();
  const bool chosen = row >= 0 && model_.Enabled(Row("txtPilot", row));
  for (HWND c : {pilot_, gunnery_, piloting_}) EnableWindow(c, chosen);
  if (row >= 0) {
    const ForceUnit& u = units[static_cast<std::size_t>(row)];
    const std::wstring pilot = Wide(u.pilot);
    if (WindowText(pilot_) != pilot) SetWindowTextW(pilot_, pilot.c_str());
    SendMessageW(gunnery_, CB_SETCURSEL, WPARAM(u.gunnery), 0);
    SendMessageW(piloting_, CB_SETCURSEL, WPARAM(u.piloting), 0);
  }
  SendMessageW(reference_, BM_SETCHECK, model_.force().quickReference ? BST_CHECKED : BST_UNCHECKED,
               0);
  SetWindowTextW(totals_, Wide(model_.TotalsText()).c_str());
  EnableWindow(print_, model_.Enabled("cmdPrint"));
  refreshing_ = false;
}

LRESULT CALLBACK Dialog::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<Dialog*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self ? self->OnMessage(hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT Dialog::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lp);
      if (n->idFrom == kList && n->code == LVN_ITEMCHANGED && !refreshing_) {
        const auto* v = reinterpret_cast<const NMLISTVIEW*>(lp);
        // The check box is the state image: 1 unchecked, 2 checked.
        if ((v->uChanged & LVIF_STATE) &&
            (v->uNewState & LVIS_STATEIMAGEMASK) != (v->uOldState & LVIS_STATEIMAGEMASK)) {
          const bool on = ((v->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
          model_.UserCheck(Row("chkUnit", v->iItem), on);
        }
        Refresh();
      }
      return 0;
    }
    case WM_COMMAND: {
      if (refreshing_) return 0;
      const int id = LOWORD(wp), code = HIWORD(wp), row = Selected();
      if (id == kPilot && code == EN_CHANGE && row >= 0)
        model_.UserType(Row("txtPilot", row), Utf8(WindowText(pilot_)));
      else if ((id == kGunnery || id == kPiloting) && code == CBN_SELCHANGE && row >= 0)
        model_.UserPick(Row(id == kGunnery ? "cboGunnery" : "cboPiloting", row),
                        int(SendMessageW(reinterpret_cast<HWND>(lp), CB_GETCURSEL, 0, 0)));
      else if (id == kReference && code == BN_CLICKED)
        model_.UserCheck("chkReference",
                         SendMessageW(reference_, BM_GETCHECK, 0, 0) == BST_CHECKED);
      else if (id == kPrint && code == BN_CLICKED)
        model_.UserClick("cmdPrint");
      else if ((id == kClose && code == BN_CLICKED) || id == IDCANCEL)
        model_.UserClick("cmdClose");
      else
        return 0;
      Refresh();
      return 0;
    }
    case WM_CLOSE:
      model_.UserClose();
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

void Dialog::Run() {
  static const wchar_t kClass[] = L"MechTalvrinForce";
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClass;
  RegisterClassExW(&wc);  // again on a later opening: already there
  RECT frame{0, 0, S(620), S(386)};
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  RECT owner{};
  GetWindowRect(owner_, &owner);
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kClass,
                  Wide(ForceDialog::kTitle).c_str(), style,
                  owner.left + (owner.right - owner.left - w) / 2,
                  owner.top + (owner.bottom - owner.top - h) / 2, w, h, owner_, nullptr,
                  GetModuleHandleW(nullptr), this);
  if (!hwnd_) return;
  Fill();
  Refresh();
  EnableWindow(owner_, FALSE);
  ShowWindow(hwnd_, SW_SHOW);
  SetFocus(list_);
  MSG msg{};
  BOOL got = 1;
  while (model_.open() && (got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
    // Tab between the controls, Escape as 閉じる.
    if (IsDialogMessageW(hwnd_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The program is ending: its loop gets the quit again.
  if (got == 0) PostQuitMessage(int(msg.wParam));
  EnableWindow(owner_, TRUE);
  DestroyWindow(hwnd_);
  SetActiveWindow(owner_);
}

}  // namespace

void RunForceDialog(HWND owner, ForceDialog& model, HFONT font, UINT dpi) {
  Dialog(owner, model, font, dpi).Run();
}

}  // namespace talvrin
