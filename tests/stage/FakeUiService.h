#pragma once
// Stands in for the message boxes and the colour dialog: records what was asked and answers as
// told, so that no test blocks on a modal window.
#include <QColor>
#include <QString>
#include <QStringList>

#include "stage/controls/UiService.h"

class FakeUiService : public IUiService {
public:
    struct Box {
        QString text;
        QString caption;
        Icon icon;
    };
    QList<Box> boxes;
    int answer = AnswerOk;
    bool colourOk = false;
    QColor colour;
    QColor colourAsked;
    int colourCalls = 0;

    // Installed while it lives; the service it replaced comes back after it.
    FakeUiService() : m_previous(&GetUiService()) { SetUiService(this); }
    ~FakeUiService() override { SetUiService(m_previous); }

    int MessageBox(QWidget*, const QString& text, const QString& caption, Icon icon, Buttons) override {
        boxes.push_back({text, caption, icon});
        return answer;
    }
    bool ChooseColor(QWidget*, const QColor& initial, QColor& chosen) override {
        ++colourCalls;
        colourAsked = initial;
        if (colourOk) chosen = colour;
        return colourOk;
    }
    QString GetOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                            const QString&) override {
        return {};
    }
    QStringList opened;
    bool OpenExternal(const QString& fileOrUrl) override {
        opened << fileOrUrl;
        return true;
    }

private:
    IUiService* m_previous;
};
