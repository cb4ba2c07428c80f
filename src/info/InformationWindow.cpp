#include "info/InformationWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace torsanel {

InformationWindow::InformationWindow(QWidget* parent, const QString& folder)
    : QTextBrowser(parent), folder_(QFileInfo(folder).canonicalFilePath()) {
    setFrameShape(QFrame::NoFrame);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Links are followed here, so that only pages of the model folder open inside the pane.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &InformationWindow::OnAnchorClicked);
    hide();
}

void InformationWindow::LoadPage(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable() || !InFolder(file.canonicalFilePath())) {
        ShowNotFound(path);
        return;
    }
    page_ = file.canonicalFilePath();
    setSource(QUrl::fromLocalFile(page_));
}

void InformationWindow::OnAnchorClicked(const QUrl& link) {
    const QUrl target = source().resolved(link);
    if (target.isLocalFile()) {
        if (target.toLocalFile() == page_ && target.hasFragment()) {
            scrollToAnchor(target.fragment());
            return;
        }
        LoadPage(target.toLocalFile());
        if (target.hasFragment())
            scrollToAnchor(target.fragment());
        return;
    }
    // Only web and mail links leave the program: anything else a page names (a local program, an
    // unknown scheme) is not handed to the desktop to run.
    const QString scheme = target.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(target);
}

bool InformationWindow::InFolder(const QString& path) const {
    if (folder_.isEmpty())
        return false;
    return path.startsWith(folder_ + QLatin1Char('/'));
}

void InformationWindow::ShowNotFound(const QString& path) {
    page_.clear();
    setHtml(QStringLiteral("<h3>Page not found</h3><p>The information page <tt>%1</tt> is not in the model "
                           "folder.</p>")
                .arg(QDir::toNativeSeparators(path).toHtmlEscaped()));
}

} // namespace torsanel
