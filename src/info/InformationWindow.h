#pragma once

#include <QString>
#include <QTextBrowser>

class QUrl;

namespace torsanel {

// The pane below the views that shows the start page and the page of the selected structure: HTML
// files of the model folder. It has no frame and no menu of its own; links to other pages of the
// model folder open in the pane, web links in the desktop's browser.
class InformationWindow : public QTextBrowser {
    Q_OBJECT

  public:
    // Starts hidden; the layout shows it. Pages are only read from inside folder.
    InformationWindow(QWidget* parent, const QString& folder);

    // Shows the page at path (a local file). A page that is missing, unreadable or outside the model
    // folder shows a short "page not found" text instead, and the program goes on.
    void LoadPage(const QString& path);

    // The page shown last, or empty while a "page not found" text stands.
    const QString& GetPage() const { return page_; }

  private:
    void OnAnchorClicked(const QUrl& link);
    bool InFolder(const QString& path) const;
    void ShowNotFound(const QString& path);

    QString folder_;
    QString page_;
};

} // namespace torsanel
