#pragma once
// Control classes with the operations the windows use. A control object is bound to a control
// of a template by SubclassDlgItem or DDX_Control, or handed out by GetDlgItem as the class of
// its kind (static_cast<CListCtrl*>(GetDlgItem(id)) is then safe).
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/dc.h"
#include "platform/wnd.h"

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;
constexpr int CB_ERR = -1;
constexpr int LB_ERR = -1;

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;   // BST_PUSHED (4) while held down, with the check state
    void SetState(BOOL pushed);
    DWORD GetButtonStyle() const;
    void SetButtonStyle(DWORD style, BOOL redraw = TRUE);
    HICON SetIcon(HICON icon);          // the button shows it instead of (or beside) its text
    HBITMAP SetBitmap(HBITMAP bitmap);
    // Presses the button as a click would (BN_CLICKED to the parent).
    void Click();
};

class CStatic : public CWnd {
public:
    HICON SetIcon(HICON icon);
    HBITMAP SetBitmap(HBITMAP bitmap);  // shown at its size, or centred with SS_CENTERIMAGE
};

class CEdit : public CWnd {
public:
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const std::string& text, BOOL canUndo = FALSE);
    void LimitText(int chars = 0);
    void SetLimitText(int chars) { LimitText(chars); }
    int GetLimitText() const;
    void SetReadOnly(BOOL readOnly = TRUE);
    void SetPasswordChar(char ch);
    int GetLineCount() const;
    void Clear();
    // Multi-line edits take and give lines ended by "\r\n".
};

class CComboBox : public CWnd {
public:
    // With CBS_SORT the string goes to its place in case-blind order; returns its index.
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);  // -1 clears the selection; CB_ERR when out of range
    int GetLBText(int index, std::string& text) const;
    std::string GetLBText(int index) const;
    int GetLBTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    // Case-blind prefix (FindString) or whole text (FindStringExact) after start; CB_ERR when none.
    int FindString(int start, const std::string& text) const;
    int FindStringExact(int start, const std::string& text) const;
    int SelectString(int start, const std::string& text);
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    void LimitText(int chars);
    void SetEditSel(int start, int end);
};

class CListBox : public CWnd {
public:
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetText(int index, std::string& text) const;
    std::string GetText(int index) const;
    int GetTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int FindString(int start, const std::string& text) const;
    int FindStringExact(int start, const std::string& text) const;
    int SelectString(int start, const std::string& text);
    // Multiple selection.
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int max, int* items) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
};

// ---- List views ----
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr UINT LVIS_FOCUSED = 0x1;
constexpr UINT LVIS_SELECTED = 0x2;
constexpr UINT LVNI_ALL = 0x0;
constexpr UINT LVNI_FOCUSED = 0x1;
constexpr UINT LVNI_SELECTED = 0x2;
constexpr UINT LVIF_TEXT = 0x1;
constexpr UINT LVIF_IMAGE = 0x2;
constexpr UINT LVIF_PARAM = 0x4;
constexpr UINT LVIF_STATE = 0x8;
constexpr UINT LVHT_NOWHERE = 0x1;
constexpr UINT LVHT_ONITEMICON = 0x2;
constexpr UINT LVHT_ONITEMLABEL = 0x4;
constexpr UINT LVHT_ONITEM = 0x6;
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;

// NM_CLICK, NM_DBLCLK and NM_RCLICK of a list view.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    CPoint ptAction;
};
// LVN_ITEMCHANGED and LVN_COLUMNCLICK.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    LPARAM lParam = 0;
};
using NM_LISTVIEW = NMLISTVIEW;
struct LVHITTESTINFO {
    CPoint pt;
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = -1;
};

// An opaque position in the selected items.
struct __POSITION;
using POSITION = __POSITION*;

class CImageList {
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    int Add(HICON icon);
    int Add(CBitmap* bitmap, COLORREF mask = CLR_NONE);
    int GetImageCount() const;
    BOOL DeleteImageList();
    HICON ExtractIcon(int index) const;  // a new icon the caller destroys
    CSize GetImageSize() const;
    struct Images;
    Images* Get() const { return List.get(); }

private:
    std::unique_ptr<Images> List;
};
constexpr UINT ILC_COLOR32 = 0x20;
constexpr UINT ILC_MASK = 0x1;

class CListCtrl : public CWnd {
public:
    int InsertColumn(int column, const std::string& heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);

    // In sorted views (LVS_SORTASCENDING, LVS_SORTDESCENDING) the item goes to its place by the
    // text of column 0 and the index given is ignored; returns the item's index, -1 on failure.
    int InsertItem(int index, const std::string& text, int image = -1);
    BOOL SetItemText(int item, int subItem, const std::string& text);
    std::string GetItemText(int item, int subItem) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // A hint of how many items are coming.
    void SetItemCount(int count);
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    int GetSelectedCount() const;
    int GetSelectionMark() const;
    int GetNextItem(int start, UINT flags) const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    BOOL EnsureVisible(int item, BOOL partialOK);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* info) const;
    BOOL GetItemRect(int item, LPRECT rect, UINT code = 0) const;
    BOOL SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    BOOL SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    BOOL SetTextBkColor(COLORREF color);
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
    CImageList* SetImageList(CImageList* list, int kind);
    // Sorts the items by a comparison of their item data.
    BOOL SortItems(int (*compare)(LPARAM, LPARAM, LPARAM), DWORD_PTR data);
};

class CTabCtrl : public CWnd {
public:
    int InsertItem(int index, const std::string& text);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    std::string GetItemText(int index) const;
    BOOL SetItemText(int index, const std::string& text);
};

class CDateTimeCtrl : public CWnd {
public:
    BOOL SetTime(const CDateTime& time);
    // Fills time; GDT_VALID (0).
    DWORD GetTime(CDateTime& time) const;
    // The platform's picture: "HH:mm", "dd/MM/yyyy", "MMMM d, yyyy" ...; empty for the style's.
    BOOL SetFormat(const std::string& format);
};

class CMonthCalCtrl : public CWnd {
public:
    BOOL SetCurSel(const CDateTime& date);
    BOOL GetCurSel(CDateTime& date) const;
};

class CProgressCtrl : public CWnd {
public:
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();
};

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
constexpr UINT SIF_RANGE = 0x1;
constexpr UINT SIF_PAGE = 0x2;
constexpr UINT SIF_POS = 0x4;
constexpr UINT SIF_TRACKPOS = 0x10;
constexpr UINT SIF_ALL = 0x17;

// Scroll bars tell the parent (WM_HSCROLL or WM_VSCROLL) and move only when told to.
class CScrollBar : public CWnd {
public:
    void SetScrollRange(int min, int max, BOOL redraw = TRUE);
    void GetScrollRange(int* min, int* max) const;
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    int GetScrollPos() const;
    BOOL SetScrollInfo(const SCROLLINFO* info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const;
};

class CToolTipCtrl : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* control, const std::string& text);
    void UpdateTipText(const std::string& text, CWnd* control);
    void DelTool(CWnd* control);
    void Activate(BOOL active);
    int SetMaxTipWidth(int width);
    // The platform shows tips itself; relaying messages is kept for the windows' code.
    void RelayEvent(MSG*) {}

private:
    CWnd* Parent = nullptr;
    bool Active = true;
    std::vector<std::pair<CWnd*, std::string>> Tools;
};

// ---- The owner-drawn button kit: a 48 x 48 (or any size) icon, a caption and colours, with
// hover tracking. Bind it to a button of the template with SubclassDlgItem.
class CButtonST : public CButton {
public:
    enum { BTNST_COLOR_BK_IN = 0, BTNST_COLOR_FG_IN, BTNST_COLOR_BK_OUT, BTNST_COLOR_FG_OUT,
           BTNST_COLOR_BK_FOCUS, BTNST_COLOR_FG_FOCUS, BTNST_MAX_COLORS };
    enum { ST_ALIGN_HORIZ = 0, ST_ALIGN_VERT, ST_ALIGN_HORIZ_RIGHT, ST_ALIGN_OVERLAP };

    CButtonST();
    ~CButtonST() override;
    // The icon is copied; the caller keeps its own.
    void SetIcon(HICON icon, int cx = 48, int cy = 48);
    void SetIcon(UINT resourceId, int cx = 48, int cy = 48);
    void SetColor(int index, COLORREF color, BOOL repaint = TRUE);
    COLORREF GetColor(int index) const;
    void SetDefaultColors(BOOL repaint = TRUE);
    void SetAlign(int align, BOOL repaint = TRUE);
    void SetFlat(BOOL flat = TRUE, BOOL repaint = TRUE);
    void DrawBorder(BOOL enable = TRUE, BOOL repaint = TRUE);
    void SetTooltipText(const std::string& text);
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    HICON Icon = nullptr;
    CSize IconSize{48, 48};
    COLORREF Colors[BTNST_MAX_COLORS] = {};
    int Align = ST_ALIGN_VERT;
    bool Flat = true;
    bool Border = true;
};
