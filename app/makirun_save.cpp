// makirun-save: looks into, writes and checks save files outside the game.
//
//   makirun-save dump FILE         the record as JSON (null for a missing string or array)
//   makirun-save write JSON FILE   a save file from such JSON
//   makirun-save check FILE        "valid", or the reason it is not (exit 1)
//
// The JSON is SaveJson's. `write` replaces the file the way the game does: a temporary file in
// the same folder, flushed, then renamed over; it writes any record the format holds, values the
// game would refuse included (tests need such files). `check` answers as the game's start-up
// would: a file it moves aside, for its bytes or for a value no play can reach, is not valid.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/SaveJson.h"
#include "core/SaveLoadManager.h"
#include "core/SaveRecord.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/nrbf/NrbfError.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kUsage = "usage: makirun-save dump FILE | write JSON FILE | check FILE";
// Far beyond any save; keeps a mistaken argument from reading a disk image into memory.
constexpr size_t kMaxFileBytes = size_t{64} << 20;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::string text, reason;
    switch (engine::ReadRegularFile(path, text, reason, kMaxFileBytes)) {
        case engine::FileRead::Ok:
            break;
        case engine::FileRead::Missing:
            throw Failure(fmt::format("{}: no such file", path));
        case engine::FileRead::Failed:
            throw Failure(fmt::format("{}: {}", path, reason));
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path target(path);
    const std::filesystem::path dir =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string temp = (dir / (target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        throw Failure(
            fmt::format("{}: cannot create a temporary file: {}", path, std::strerror(errno)));
    auto fail = [&](const char* step) {
        const int err = errno;
        close(fd);
        unlink(temp.c_str());
        throw Failure(fmt::format("{}: {}: {}", path, step, std::strerror(err)));
    };
    fchmod(fd, 0644);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("cannot write");
        done += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) fail("cannot flush");
    if (close(fd) != 0) {
        const int err = errno;
        unlink(temp.c_str());
        throw Failure(fmt::format("{}: cannot close: {}", path, std::strerror(err)));
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        unlink(temp.c_str());
        throw Failure(fmt::format("{}: cannot replace: {}", path, std::strerror(err)));
    }
    // The rename itself is only durable once the folder is.
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
}

Zanfor::Save LoadSave(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadFile(path);
    try {
        return Zanfor::ParseSave(bytes);
    } catch (const engine::nrbf::NrbfError& e) {
        throw Failure(fmt::format("{}: {}", path, e.what()));
    }
}

int Run(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "dump") {
        std::cout << makirun::SaveToJson(LoadSave(args[1])).dump(2) << '\n';
        return 0;
    }
    if (args.size() == 2 && args[0] == "check") {
        const Zanfor::Save save = LoadSave(args[1]);
        try {
            Zanfor::SaveLoadManager::CheckStoredValues(save);
        } catch (const std::runtime_error& e) {
            throw Failure(
                fmt::format("{}: {}; the game moves such a file aside", args[1], e.what()));
        }
        std::cout << "valid\n";
        return 0;
    }
    if (args.size() == 3 && args[0] == "write") {
        // The JSON may come down a pipe (`write <(...) FILE`); a directory or an endless device
        // still gets a plain answer.
        std::error_code ec;
        if (std::filesystem::is_directory(args[1], ec))
            throw Failure(fmt::format("{}: cannot open: is a directory", args[1]));
        std::ifstream in(args[1], std::ios::binary);
        if (!in) throw Failure(fmt::format("{}: cannot open: {}", args[1], std::strerror(errno)));
        std::string text;
        char chunk[65536];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            text.append(chunk, static_cast<size_t>(in.gcount()));
            if (text.size() > kMaxFileBytes)
                throw Failure(fmt::format("{}: larger than any save's JSON", args[1]));
        }
        Json j;
        try {
            j = engine::ParseJsonText<Json>(text);
        } catch (const engine::JsonTextError& e) {
            throw Failure(fmt::format("{}: {}", args[1], e.what()));
        }
        Zanfor::Save save;
        try {
            save = makirun::JsonToSave(j);
        } catch (const makirun::SaveJsonError& e) {
            throw Failure(fmt::format("{}: {}", args[1], e.what()));
        }
        WriteFileAtomically(args[2], Zanfor::SerializeSave(save));
        return 0;
    }
    std::cerr << kUsage << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "makirun-save: " << e.what() << '\n';
        return 1;
    }
}
