/*
 * Edits the geotextile product catalogue and returns one grade from it. Open loads the file into
 * m_loaded, falling back to the built-in catalogue, and copies it into m_work, which all edits
 * change. After Open, m_loaded changes only on a successful save, so comparing the two shows
 * unsaved edits. The grid holds the grades of the product at m_current, and CommitGrid moves its
 * rows back into m_work on a product switch and before saving, deleting and OK. Columns 2 and 3
 * are computed per row by CGeotextElement::CalcT and locked.
 */
#include "stage/results/CCmdGeotextCatalogDlg.h"

#include <filesystem>
#include <vector>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "stage/commands/CInputBoxDlg.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/results/ResultDialogParts.h"

namespace {

const QString kGeotextCatalogCaption = QStringLiteral("ジオテキスタイル規格");
const QString kTitle = QStringLiteral("クオル");
constexpr int kCols = 8;
constexpr int kRows = 30;
// Decimals per grid column, indexed by column number; entry 0 is padding so that kDecimals[c]
// belongs to column c.
const int kDecimals[kCols + 1] = {0, 0, 1, 1, 2, 3, 2, 2, 2};

std::wstring GeotextCatalogTrim(const std::wstring& s) {
    const auto first = s.find_first_not_of(L" \t\u3000");
    if (first == std::wstring::npos) return {};
    const auto last = s.find_last_not_of(L" \t\u3000");
    return s.substr(first, last - first + 1);
}

}  // namespace

CCmdGeotextCatalogDlg::CCmdGeotextCatalogDlg(QWidget* parent, const std::wstring& path)
    : QDialog(parent), m_path(path.empty() ? CGeotextElementArray::GetCatalogFilePath() : path) {
    setObjectName(QStringLiteral("6050"));
    setWindowTitle(QStringLiteral("ジオテキスタイルの登録"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("製品名"), this));
    m_products = new QComboBox(this);
    m_products->setObjectName(QStringLiteral("6248"));
    m_products->setMinimumWidth(200);
    top->addWidget(m_products, 1);
    auto* add = MakeResultButton(this, QStringLiteral("追加"), 6123);
    auto* reset = MakeResultButton(this, QStringLiteral("初期値に戻す"), 6253);
    auto* save = MakeResultButton(this, QStringLiteral("データ保存"), 6252);
    auto* remove = MakeResultButton(this, QStringLiteral("データ削除"), 6241);
    for (QPushButton* b : {add, reset, save, remove})
        top->addWidget(b);
    layout->addLayout(top);
    auto* lambdaRow = new QHBoxLayout;
    lambdaRow->addStretch();
    lambdaRow->addWidget(new QLabel(QStringLiteral("耐震用の割増し係数 λ＝"), this));
    m_lambda = new CExpEdit(this);
    m_lambda->setObjectName(QStringLiteral("6247"));
    m_lambda->mode = 2;
    m_lambda->decimals = 2;
    m_lambda->minValue = 0.0;
    m_lambda->maxValue = 99.99;
    m_lambda->textLimit = 6;
    m_lambda->emptyValue = UNDEF_VALUE;
    m_lambda->setFixedWidth(70);
    lambdaRow->addWidget(m_lambda);
    layout->addLayout(lambdaRow);
    m_grid = new CSpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("6249"));
    layout->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    AddAssignScope(this, bottom, m_all, m_cursor);
    bottom->addStretch();
    auto* ok = MakeResultButton(this, QStringLiteral("代入"), 1);
    auto* cancel = MakeResultButton(this, QStringLiteral("キャンセル"), 2);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    CSpreadGrid* g = m_grid;
    g->SetMaxCols(kCols);
    g->SetMaxRows(kRows);
    g->SetShadowColor(QColor(0xDB, 0xFF, 0xFF));
    const wchar_t* first[kCols] = {L"規格名",
                                   L"設計引張強さ TA",
                                   L"設計引張強さ",
                                   L"最大\n引張強さ\nTmax\n(kN/m)",
                                   L"材料安全率",
                                   L"",
                                   L"",
                                   L""};
    const wchar_t* second[kCols] = {L"",  L"常時\n(kN/m)", L"地震時\n(kN/m)", L"", L"Fcr", L"FD", L"Fc",
                                    L"FB"};
    for (int c = 1; c <= kCols; ++c) {
        GridSetText(g, c, CSpreadGrid::HEADER, first[c - 1]);
        GridSetText(g, c, CSpreadGrid::HEADER2, second[c - 1]);
        g->BlockMode = false;
        g->Col = c;
        g->Row = CSpreadGrid::ALL;
        // Column 1 is free text of up to 40 characters; columns 2 to 8 hold numbers from 0 to
        // 99999.999. Columns 2 and 3 are locked because CalcT fills them.
        if (c == 1)
            g->SetTypeEdit(40);
        else
            g->SetTypeFloat(kDecimals[c], 0.0, 99999.999);
        if (c == 2 || c == 3) g->SetLock(true);
        g->SetColWidth(c, c == 1 ? 14 : 8);
    }

    // The signal fires once the combo box already shows the new product, while m_current still
    // holds the old one; CommitGrid relies on that gap.
    connect(m_products, &QComboBox::currentIndexChanged, this, [this](int) { OnProductChanged(); });
    connect(m_lambda, &CExpEdit::focusLeft, this, [this] { OnLambdaLeft(); });
    connect(m_grid, &CSpreadGrid::Change, this, [this](int col, int row) { OnCellChanged(col, row); });
    connect(m_grid, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        // Delete outside cell editing clears the unlocked cells of the selection. CollectGrid then
        // runs only to rewrite columns 2 and 3 of the rows still holding data, and its array is
        // dropped.
        if (*key != Qt::Key_Delete || m_grid->IsEditMode()) return;
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        GridGetSelectBlock(m_grid, c1, r1, c2, r2, false);
        GridClearUnlocked(m_grid, c1, r1, c2, r2);
        CGeotextElementArray rows;
        CollectGrid(&rows);
    });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(reset, &QPushButton::clicked, this, [this] { OnReset(); });
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    // Cancel leaves the file as it was and drops the edits in m_work.
    connect(cancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    resize(720, 460);
}

CCmdGeotextCatalogDlg::~CCmdGeotextCatalogDlg() = default;

void CCmdGeotextCatalogDlg::Open() {
    m_loaded.Init();
    std::error_code ec;
    bool loaded = false;
    // An existing file that fails to load is reported and replaced by the built-in catalogue; a
    // missing file falls back silently.
    if (!m_path.empty() && std::filesystem::exists(std::filesystem::path(m_path), ec)) {
        std::wstring message;
        loaded = m_loaded.LoadData(m_path, &message);
        if (!loaded)
            GetUiService().MessageBox(this, QString::fromStdWString(message), kGeotextCatalogCaption,
                                      IUiService::Icon::Warning);
    }
    if (!loaded) {
        m_loaded.Init();
        m_loaded.DefaultCatalog();
    }
    // m_work starts equal to m_loaded, so OnOK sees no change until the user edits.
    m_work.Copy(&m_loaded);
    m_current = 0;
    FillProducts();
    FillGrid();
    m_grid->resizeColumnsToContents();
    (m_nApplyMode == 0 ? m_all : m_cursor)->setChecked(true);
}

void CCmdGeotextCatalogDlg::FillProducts() {
    std::vector<std::wstring> names;
    m_work.GetKozaiKind(&names);
    // Blocking keeps the refill from triggering OnProductChanged and a commit under a moving
    // index.
    const QSignalBlocker block(m_products);
    m_products->clear();
    for (const std::wstring& n : names)
        m_products->addItem(QString::fromStdWString(n));
    // Clamps to the last product, e.g. 2 after the list shrinks to three. An empty list gives -1,
    // which clears the selection.
    if (m_current >= m_products->count()) m_current = m_products->count() - 1;
    m_products->setCurrentIndex(m_current);
}

CGeotextElement CCmdGeotextCatalogDlg::ReadRow(int r) const {
    CGeotextElement e;
    // The product comes from m_current, not from the combo's current item. During a switch the
    // grid still holds the old product's rows, and this keeps them under the right name.
    if (m_current >= 0 && m_current < m_products->count())
        e.m_strProduct = m_products->itemText(m_current).toStdWString();
    e.m_strGrade = GeotextCatalogTrim(GridGetText(m_grid, 1, r));
    e.m_dLambda = m_lambda->GetDouble();
    e.m_dTmax = GridGetDoubleOrUndefined(m_grid, 4, r);
    e.m_dF1 = GridGetDoubleOrUndefined(m_grid, 5, r);
    e.m_dF2 = GridGetDoubleOrUndefined(m_grid, 6, r);
    e.m_dF3 = GridGetDoubleOrUndefined(m_grid, 7, r);
    e.m_dF4 = GridGetDoubleOrUndefined(m_grid, 8, r);
    // CalcT fills m_dTA and m_dTAq, the values shown in columns 2 and 3.
    e.CalcT();
    return e;
}

void CCmdGeotextCatalogDlg::FillGrid() {
    const bool events = m_grid->GetEventsEnabled();
    // Events stay off while the cells are rewritten, so OnCellChanged does not fire mid-fill; the
    // previous state is restored at the end.
    m_grid->SetEventsEnabled(false);
    for (int r = 1; r <= m_grid->GetMaxRows(); ++r)
        for (int c = 1; c <= kCols; ++c)
            GridSetText(m_grid, c, r, L"");
    std::vector<CGeotextElement*> list;
    if (m_current >= 0 && m_current < m_products->count())
        m_work.GetPickList(m_products->itemText(m_current).toStdWString(), &list);
    // The grid grows to five rows past the list when a product has more grades than rows; it never
    // shrinks.
    if (static_cast<int>(list.size()) > m_grid->GetMaxRows())
        m_grid->SetMaxRows(static_cast<int>(list.size()) + 5);
    for (int r = 1; r <= static_cast<int>(list.size()); ++r) {
        const CGeotextElement& e = *list[static_cast<size_t>(r - 1)];
        GridSetText(m_grid, 1, r, e.m_strGrade);
        const double values[] = {e.m_dTA, e.m_dTAq, e.m_dTmax, e.m_dF1, e.m_dF2, e.m_dF3, e.m_dF4};
        for (int c = 2; c <= kCols; ++c)
            GridSetDouble(m_grid, c, r, kDecimals[c], L"", values[c - 2]);
    }
    // λ is shown from the first grade, or 1.0 for a product with none.
    m_lambda->SetDouble(list.empty() ? 1.0 : list.front()->m_dLambda);
    m_grid->SetEventsEnabled(events);
}

void CCmdGeotextCatalogDlg::CollectGrid(CGeotextElementArray* out) {
    out->Init();
    // The scan runs to the last row with data. A row is skipped only when all eight cells are
    // blank, so gaps do not end it.
    const int last = m_grid->GetDataRowCnt();
    for (int r = 1; r <= last; ++r) {
        bool empty = true;
        for (int c = 1; c <= kCols && empty; ++c)
            empty = GridGetText(m_grid, c, r).empty();
        if (empty) continue;
        const CGeotextElement e = ReadRow(r);
        out->AddData(&e);
        GridSetDouble(m_grid, 2, r, 1, L"", e.m_dTA);
        GridSetDouble(m_grid, 3, r, 1, L"", e.m_dTAq);
    }
}

void CCmdGeotextCatalogDlg::CommitGrid(bool force) {
    // Unforced, it acts only on a product switch, when the combo box has moved off m_current. The
    // rows go under the old product because m_current is updated only afterwards. An all-empty
    // grid leaves that product's stored grades as they were.
    if (!force && m_products->currentIndex() == m_current) return;
    CGeotextElementArray rows;
    CollectGrid(&rows);
    if (rows.GetSize() > 0) m_work.SetReplaceKozaiList(&rows);
    m_current = m_products->currentIndex();
    FillGrid();
}

void CCmdGeotextCatalogDlg::OnProductChanged() {
    CommitGrid(false);
}

void CCmdGeotextCatalogDlg::OnCellChanged(int col, int row) {
    // Only columns 4 to 8 enter ReadRow's computation, so edits to the grade name are ignored.
    if (col < 4 || col > kCols || row < 1) return;
    const CGeotextElement e = ReadRow(row);
    GridSetDouble(m_grid, 2, row, 1, L"", e.m_dTA);
    GridSetDouble(m_grid, 3, row, 1, L"", e.m_dTAq);
}

void CCmdGeotextCatalogDlg::OnLambdaLeft() {
    // Only column 3 (TAq) is rewritten, for every row up to the last with data.
    const int last = m_grid->GetDataRowCnt();
    for (int r = 1; r <= last; ++r)
        GridSetDouble(m_grid, 3, r, 1, L"", ReadRow(r).m_dTAq);
}

bool CCmdGeotextCatalogDlg::AddProduct(const std::wstring& name) {
    // Duplicates are refused by exact text. A new name becomes current, which commits the grid
    // under the previous product before showing whatever m_work holds under the new one.
    if (m_products->findText(QString::fromStdWString(name), Qt::MatchExactly) >= 0) {
        GetUiService().MessageBox(this, QStringLiteral("この製品名はすでに定義されています。"), kTitle,
                                  IUiService::Icon::Warning);
        return false;
    }
    m_products->addItem(QString::fromStdWString(name));
    m_products->setCurrentIndex(m_products->count() - 1);
    return true;
}

void CCmdGeotextCatalogDlg::OnAdd() {
    CInputBoxDlg box(this);
    box.SetTexts(L"ジオテキスタイル追加", L"追加する製品名を入力してください", L"");
    box.refuseEmpty = true;
    if (box.exec() != QDialog::Accepted) return;
    AddProduct(box.GetInputText());
}

void CCmdGeotextCatalogDlg::OnReset() {
    if (GetUiService().MessageBox(
            this,
            QStringLiteral("この操作を実行すると、入力された製品規格データが初期化されます。\n続けますか？"),
            kGeotextCatalogCaption, IUiService::Icon::Warning, IUiService::OkCancel) != IUiService::AnswerOk)
        return;
    // Only the working copy is reset; the file and m_loaded stay until a save, so OK will offer to
    // save.
    m_work.Init();
    m_work.DefaultCatalog();
    m_current = 0;
    FillProducts();
    FillGrid();
}

bool CCmdGeotextCatalogDlg::Save() {
    std::wstring message;
    // The core writes through a temporary file: a failed save leaves the old catalogue whole.
    if (m_path.empty() || !m_work.SaveData(m_path, &message)) {
        // An empty path, or a failure without its own text, gets a generic message.
        if (message.empty()) message = L"ジオテキスタイルの登録データを保存できませんでした。";
        GetUiService().MessageBox(this, QString::fromStdWString(message), kGeotextCatalogCaption,
                                  IUiService::Icon::Error);
        return false;
    }
    // After a save the loaded copy equals the working one, so OK no longer asks.
    m_loaded.Copy(&m_work);
    return true;
}

bool CCmdGeotextCatalogDlg::OnSave() {
    // Commits first so cell edits reach the file.
    CommitGrid(true);
    return Save();
}

void CCmdGeotextCatalogDlg::OnDelete() {
    const int n = m_products->count();
    // The last remaining product cannot be removed.
    if (n <= 1) {
        GetUiService().MessageBox(this, QStringLiteral("この製品は削除できません"), kTitle,
                                  IUiService::Icon::Warning);
        return;
    }
    const QString name = m_products->itemText(m_current);
    if (GetUiService().MessageBox(this,
                                  QStringLiteral("製品 ") + name +
                                      QStringLiteral(" 規格一式をリストから外します。よろしいですか？"),
                                  kGeotextCatalogCaption, IUiService::Icon::Warning,
                                  IUiService::OkCancel) != IUiService::AnswerOk)
        return;
    CommitGrid(true);
    m_work.DeleteKozaiList(name.toStdWString());
    // The index is kept where a successor exists. With n = 3 and m_current = 2 it becomes 1;
    // m_current 0 or 1 stays and then names the next product.
    if (m_current >= n - 2) m_current = n - 2;
    FillProducts();
    FillGrid();
}

void CCmdGeotextCatalogDlg::OnOK() {
    // Committing first lets the comparison with m_loaded see the grid's edits.
    CommitGrid(true);
    if (!m_work.IsSame(&m_loaded) &&
        GetUiService().MessageBox(this, QStringLiteral("製品リストが更新されています。保存しますか？"),
                                  kGeotextCatalogCaption, IUiService::Icon::Information,
                                  IUiService::YesNo) == IUiService::AnswerYes) {
        // A failed save was reported; the material is still handed over.
        Save();
    }
    m_Chosen.Init();
    const int row = m_grid->GetActiveRow();
    // m_Chosen keeps its Init state only when the active row is outside the grid.
    if (row >= 1 && row <= m_grid->GetMaxRows()) m_Chosen = ReadRow(row);
    // The caller's preset is replaced by the checked radio: 0 for m_all, otherwise 1.
    m_nApplyMode = m_all->isChecked() ? 0 : 1;
    QDialog::accept();
}
