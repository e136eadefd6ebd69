#pragma once
#include <QDialog>

class QTextBrowser;

// The about window: renders data/info.html (or info.en.html) with the program title.
class InfoDialog : public QDialog {
    Q_OBJECT
public:
    // Loads the page for the stored language; false (with the file error shown) when the page
    // cannot be read, in which case the window must not be opened.
    explicit InfoDialog(QWidget *parent = nullptr);
    bool loaded() const { return m_loaded; }
    QString html() const { return m_html; }

    // Reads an about page as 7-bit text (bytes above 127 become "?") with "##version##" replaced.
    static bool loadPage(const QString &path, const QString &title, QString &html, QString &error);

private:
    QTextBrowser *wb1 = nullptr;
    bool m_loaded = false;
    QString m_html;
};
