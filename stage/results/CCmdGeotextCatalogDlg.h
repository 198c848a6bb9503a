#pragma once
// ジオテキスタイルの登録: edits the product catalogue "_GeoCatalog.txt" and hands the materials
// stage one grade with its design tensile strengths.
#include <memory>
#include <string>

#include <QDialog>

#include "core/stability/CGeotextElement.h"

class CExpEdit;
class CSpreadGrid;
class QComboBox;
class QRadioButton;

class CCmdGeotextCatalogDlg : public QDialog {
public:
    // path: the catalogue file; empty for the one in the settings folder.
    explicit CCmdGeotextCatalogDlg(QWidget* parent = nullptr, const std::wstring& path = std::wstring());
    ~CCmdGeotextCatalogDlg() override;

    // Before running: 0 "全段一括", 1 "カーソル行のみ". After OK: the checked one.
    int m_nApplyMode = 1;
    // After OK: the active row computed, or an empty element when no row was active.
    CGeotextElement m_Chosen;

    // Loads the file (or the built-in catalogue when there is none) and fills the controls;
    // run once the apply mode is set.
    void Open();
    // The element of grid row r: product, trimmed grade, λ, Tmax and factors, computed.
    CGeotextElement ReadRow(int r) const;
    void FillGrid();
    // The rows holding data as elements, their strengths written back into columns 2 and 3.
    void CollectGrid(CGeotextElementArray* out);
    void CommitGrid(bool force);
    // The product list's selection changed.
    void OnProductChanged();
    // A cell of columns 4 to 8 changed / the λ edit lost the focus.
    void OnCellChanged(int col, int row);
    void OnLambdaLeft();
    // "追加" with the name asked for; false when the name is already a product.
    bool AddProduct(const std::wstring& name);
    void OnAdd();
    void OnReset();
    // "データ保存": false, with the message shown, when the file could not be written.
    bool OnSave();
    void OnDelete();
    void OnOK();

    const CGeotextElementArray& Working() const { return m_work; }
    const CGeotextElementArray& Loaded() const { return m_loaded; }
    int CurrentProduct() const { return m_current; }

private:
    void FillProducts();
    bool Save();

    std::wstring m_path;
    CGeotextElementArray m_loaded;
    CGeotextElementArray m_work;
    int m_current = -1;
    QComboBox* m_products = nullptr;
    CExpEdit* m_lambda = nullptr;
    CSpreadGrid* m_grid = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_cursor = nullptr;
};
