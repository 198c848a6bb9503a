#pragma once
// "ケースコピー": copies one case over another, within the open document or from the cases of
// another document file read whole for the purpose. Two lists show the source and target cases
// with a preview of each one's section and seepage line. Copies go straight into the document;
// Cancel puts back all twenty cases from the copy made at opening.
#include <memory>

#include <QDialog>
#include <QImage>

#include "app/Messages.h"
#include "core/case/CCaseArray.h"

class CCase;
class CExpButton;
class CManageCore;
class CReg;
class IDocumentCore;
class IFrameDialogs;
class QLineEdit;
class QListWidget;

class CSubCaseCopyDlg : public QDialog {
public:
    // prototype makes the separate document that another file is read into.
    CSubCaseCopyDlg(QWidget* parent, CManageCore* core, const IDocumentCore& prototype,
                    IFrameDialogs& dialogs, MessageSender send);
    ~CSubCaseCopyDlg() override;

    // The case copied onto last, -1 when nothing was copied.
    int GetLastTarget() const { return m_lastTarget; }
    bool IsSourceFromFile() const { return m_fromFile; }
    QListWidget* GetSourceList() const { return m_sourceList; }
    QListWidget* GetTargetList() const { return m_targetList; }
    QLineEdit* GetPathEdit() const { return m_path; }

    void SelectSource(int index);
    void SelectTarget(int index);
    // "コピー  ⇒".
    void CopyCase();
    // "ファイル読込".
    void ReadFile();
    void reject() override;

    // The preview of a case: its section without texts and its seepage line, framed in grey.
    static QImage RenderPreview(CCase* c, CReg* reg, const QSize& size);

private:
    void FillLists();
    CCase* SourceCase() const;

    CManageCore* m_core;
    const IDocumentCore& m_prototype;
    IFrameDialogs& m_dialogs;
    MessageSender m_send;
    CCaseArray m_backup;
    std::unique_ptr<IDocumentCore> m_file;  // the other file's document, once read
    bool m_fromFile = false;
    int m_source = 0;
    int m_target = 0;
    int m_lastTarget = -1;
    QListWidget* m_sourceList = nullptr;
    QListWidget* m_targetList = nullptr;
    QWidget* m_sourcePreview = nullptr;
    QWidget* m_targetPreview = nullptr;
    QLineEdit* m_path = nullptr;
};
