// A file system of one file, "config.ini", whose first bytes read as a
// settings file and whose reading then fails with an I/O error, as a disk
// with a bad sector does. The settings tests mount it to see what a load does
// with a read error part way through a file. Linux only (FUSE).
//
// Usage: readfaultfs MOUNTPOINT [fuse options]; it serves until SIGTERM,
// then unmounts.

#define FUSE_USE_VERSION 31

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fuse.h>
#include <sys/stat.h>

namespace {

constexpr char fileName[] = "/config.ini";

// The bytes that can be read; the file is longer than them.
constexpr char readable[] = "[gamma]\r\n3\r\n[mouse]\r\n7\r\n";
constexpr off_t readableSize = sizeof readable - 1;
constexpr off_t fileSize = 64 * 1024;

int getAttributes(const char *path, struct stat *status, fuse_file_info *)
{
    std::memset(status, 0, sizeof *status);
    if (std::strcmp(path, "/") == 0) {
        status->st_mode = S_IFDIR | 0755;
        status->st_nlink = 2;
        return 0;
    }
    if (std::strcmp(path, fileName) != 0)
        return -ENOENT;
    status->st_mode = S_IFREG | 0644;
    status->st_nlink = 1;
    status->st_size = fileSize;
    return 0;
}

int openFile(const char *path, fuse_file_info *info)
{
    if (std::strcmp(path, fileName) != 0)
        return -ENOENT;
    // Every read reaches this program as it was asked, past no cache.
    info->direct_io = 1;
    return 0;
}

int readFile(const char *path, char *buffer, size_t size, off_t offset, fuse_file_info *)
{
    if (std::strcmp(path, fileName) != 0)
        return -ENOENT;
    if (offset >= readableSize)
        return -EIO;
    const size_t count = std::min(size, size_t(readableSize - offset));
    std::memcpy(buffer, readable + offset, count);
    return int(count);
}

} // namespace

int main(int argc, char *argv[])
{
    fuse_operations operations {};
    operations.getattr = getAttributes;
    operations.open = openFile;
    operations.read = readFile;
    return fuse_main(argc, argv, &operations, nullptr);
}
