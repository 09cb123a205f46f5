/*
 * Creates files exclusively through a raw descriptor, fills them, and swaps finished ones into
 * place by rename. OwnFile owns the descriptor; replaceContents and copyToNewFile both run it
 * through create, write, sync and close, and delete their own file when a step after create fails.
 * partFileName and partPattern spell out the same naming scheme and have to change together, or
 * removeLeftoverParts no longer recognises what an interrupted replaceContents left.
 */
#include "platform/files/OwnFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString lastError() { return QString::fromLocal8Bit(std::strerror(errno)); }

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

const QRegularExpression& partPattern() {
    static const QRegularExpression re(QStringLiteral("^\\..+\\.skilltest-[0-9a-f]{12}\\.part$"));
    return re;
}

}  // namespace

std::optional<OwnFile> OwnFile::create(const QString& path, QString* error) {
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        setError(error, lastError());
        return std::nullopt;
    }
    return OwnFile(fd, path);
}

// The source gives up its descriptor (-1), so that its destructor does not close the one now held
// here.
OwnFile::OwnFile(OwnFile&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }

OwnFile::~OwnFile() { close(); }

// ::write may take fewer bytes than asked, so the loop advances by what was taken; a call
// interrupted by a signal is repeated. After false, part of the bytes may already be in the file.
bool OwnFile::write(const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

bool OwnFile::sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

// fstat describes the open file, lstat the path's entry without following a link; equal device and
// inode mean the same file. False once close() has run.
bool OwnFile::stillAtPath() const {
    struct stat mine {
    }, there{};
    if (fd_ < 0 || ::fstat(fd_, &mine) != 0 || ::lstat(native(path_).constData(), &there) != 0)
        return false;
    return S_ISREG(there.st_mode) && mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

void OwnFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// rename works only within one file system, which partFileName ensures by staying in the target's
// directory.
bool renameOver(const QString& from, const QString& to) {
    return std::rename(native(from).constData(), native(to).constData()) == 0;
}

bool replaceContents(const QString& path, const QByteArray& bytes, QString* error) {
    const QString part = partFileName(path);
    std::optional<OwnFile> f = OwnFile::create(part, error);
    if (!f)
        return false;
    if (!f->write(bytes) || !f->sync()) {
        // The message comes from errno, so it is taken before close and remove can change it.
        setError(error, lastError());
        f->close();
        QFile::remove(part);
        return false;
    }
    f->close();
    if (!renameOver(part, path)) {
        setError(error, lastError());
        QFile::remove(part);
        return false;
    }
    return true;
}

bool copyToNewFile(const QString& from, const QString& to, QString* error) {
    const int in = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        setError(error, lastError());
        return false;
    }
    std::optional<OwnFile> out = OwnFile::create(to, error);
    if (!out) {
        ::close(in);
        return false;
    }
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Zero is the end of the file, a negative count a read error.
            ok = n == 0;
            break;
        }
        // fromRawData wraps the buffer without copying; it stays valid and unchanged during the
        // write.
        if (!out->write(QByteArray::fromRawData(buffer.constData(), n))) {
            ok = false;
            break;
        }
    }
    if (ok)
        ok = out->sync();
    if (!ok)
        setError(error, lastError());
    ::close(in);
    out->close();
    // Reached only when create() made this file; a file that already stood at `to` returned
    // earlier and is left alone.
    if (!ok)
        QFile::remove(to);
    return ok;
}

QString realPath(const QString& path) {
    const QFileInfo fi(path);
    // The canonical path is empty when the file does not exist.
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

QString partFileName(const QString& target) {
    const QFileInfo fi(target);
    return fi.absoluteDir().filePath(QStringLiteral(".") + fi.fileName() + QStringLiteral(".skilltest-") +
                                     QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part"));
}

int removeLeftoverParts(const QString& folder) {
    QDir dir(folder);
    int removed = 0;
    // The part names begin with a dot, so they are listed only with QDir::Hidden.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        // Our own naming only; a link of that name goes itself, never what it points to.
        if (partPattern().match(name).hasMatch() && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

}  // namespace files
