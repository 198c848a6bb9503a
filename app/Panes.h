#pragma once
// The three dockable panes of the main frame: the work flow, the cases and the information.
// They never change data themselves: each button sends one message to the frame.
#include <cstdint>
#include <functional>

#include <QDockWidget>

class IDocumentCore;
class QComboBox;
class QLabel;
class QListWidget;
class QToolButton;

using MessageSender = std::function<intptr_t(int message, uintptr_t wParam, intptr_t lParam)>;

// "フロー": the stage pages of the work flow.
class CPaneFlow : public QDockWidget {
public:
    CPaneFlow(QWidget* parent, MessageSender send);
    // 0 simple, 1 detailed terrain model.
    void SetTerrainModel(int model);
    int GetTerrainModel() const { return m_model; }
    void ShowPage(int page);
    int GetCurrentPage() const { return m_page; }

private:
    MessageSender m_send;
    QLabel* m_label = nullptr;
    int m_model = 0;
    int m_page = 0;
};

// "ケース": the twenty cases, their titles and which are in use.
class CPaneCase : public QDockWidget {
public:
    CPaneCase(QWidget* parent, MessageSender send);
    void SetCaseTitles(const IDocumentCore& doc);
    void MarkUsedCases(const IDocumentCore& doc);
    void SelectCase(int index);
    int GetSelectedCase() const;
    QListWidget* GetList() const { return m_list; }

private:
    MessageSender m_send;
    QListWidget* m_list = nullptr;
};

// "情報": the shown water-level pattern, normal or earthquake state, coordinates and status.
class CPaneInfo : public QDockWidget {
public:
    CPaneInfo(QWidget* parent, MessageSender send);
    void Refresh(const IDocumentCore& doc);
    // Selects the pattern, limited to the entries of the list.
    void SelectPattern(int index);
    int GetSelectedPattern() const;
    void SetDrawMode(int mode);
    int GetDrawMode() const { return m_drawMode; }
    // The settings button works only while the drawing-condition stage exists.
    void SetSettingsEnabled(bool enabled);
    void SetStatusText(const QString& text);
    QString GetStatusText() const;
    void SetCoordinateText(const QString& text);
    QString GetCoordinateText() const;

private:
    MessageSender m_send;
    QComboBox* m_patterns = nullptr;
    QToolButton* m_normal = nullptr;
    QToolButton* m_quake = nullptr;
    QToolButton* m_settings = nullptr;
    QLabel* m_coordinate = nullptr;
    QLabel* m_status = nullptr;
    int m_drawMode = 0;
    bool m_filling = false;
};
