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
    const QString& Page() const { return page_; }

    // Everything a page loads (the page itself, its pictures and style sheets) comes through here, and
    // only from regular files inside the model folder, symbolic links resolved first. Anything else
    // gives an empty text or a blank picture, and is never opened.
    QVariant loadResource(int type, const QUrl& name) override;

  signals:
    // A link in a page opened page (the canonical path of a file of the model folder) here, as the
    // user clicked it; not for a link within the page shown.
    void linkFollowed(const QString& page);

  private:
    void OnAnchorClicked(const QUrl& link);
    // The canonical path of path (symbolic links resolved) when that is a regular file inside the
    // model folder, else empty. Only looks at the file, never opens it.
    QString FolderFile(const QString& path) const;
    bool InFolder(const QString& path) const;
    void ShowNotFound(const QString& path);

    QString folder_;
    QString page_;
};

} // namespace torsanel
