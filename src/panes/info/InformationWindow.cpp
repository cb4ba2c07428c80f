#include "panes/info/InformationWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torsanel {

namespace {

// The bytes of the regular file at path, or nothing. It is opened without waiting and without
// following a link, and checked again once open, so that a file swapped for a FIFO, a device or a
// link after it was looked at is not read either.
QByteArray ReadRegularFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat looked {};
    if (::stat(name.constData(), &looked) != 0 || !S_ISREG(looked.st_mode))
        return {};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != looked.st_dev ||
        opened.st_ino != looked.st_ino) {
        ::close(fd);
        return {};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    return file.readAll();
}

} // namespace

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
    const QString file = FolderFile(path);
    if (file.isEmpty() || !QFileInfo(file).isReadable()) {
        ShowNotFound(path);
        return;
    }
    page_ = file;
    setSource(QUrl::fromLocalFile(page_));
}

QVariant InformationWindow::loadResource(int type, const QUrl& name) {
    // Relative names are relative to the page shown. Only local files: not the program's compiled-in
    // resources, not data written into the page.
    const QUrl url = source().resolved(name);
    const QString file = url.isLocalFile() ? FolderFile(url.toLocalFile()) : QString();
    const QByteArray bytes = file.isEmpty() ? QByteArray() : ReadRegularFile(file);
    if (type == QTextDocument::ImageResource) {
        // Always a picture: given none, or bytes that are no picture, the document would load the
        // name itself, from anywhere.
        QImage picture = QImage::fromData(bytes);
        if (picture.isNull()) {
            picture = QImage(1, 1, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
        }
        return picture;
    }
    // Empty rather than none: given none, the document would open the file itself.
    return bytes;
}

QString InformationWindow::FolderFile(const QString& path) const {
    // canonicalFilePath resolves every link without opening the file; empty when it does not exist.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !InFolder(canonical))
        return {};
    struct stat status {};
    if (::stat(QFile::encodeName(canonical).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return canonical;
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
        if (!page_.isEmpty())
            emit linkFollowed(page_);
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
