// makirun-save: looks into, writes and checks save files outside the game.
//
//   makirun-save dump FILE         the record as JSON (null for a missing string or array)
//   makirun-save write JSON FILE   a save file from such JSON
//   makirun-save check FILE        "valid", or the reason it is not (exit 1)
//
// The JSON has the save's twelve members in file order. PlayerStartSize prints as the shortest
// decimal that reads back as the same 32-bit float; a value that is not finite prints as the
// string "NaN", "Infinity" or "-Infinity" and is accepted back the same way. `write` replaces the
// file the way the game does: a temporary file in the same folder, flushed, then renamed over.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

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

Json FloatToJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // fmt prints the shortest text that reads back as this float; held as the double nearest that
    // text, the JSON shows it unchanged.
    const std::string text = fmt::format("{}", f);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

Json ArrayToJson(const Zanfor::SaveArray& a) {
    if (!a) return nullptr;
    Json out = Json::array();
    for (int32_t v : *a) out.push_back(v);
    return out;
}

Json SaveToJson(const Zanfor::Save& s) {
    Json j = Json::object();
    j["Version"] = s.Version ? Json(*s.Version) : Json(nullptr);
    j["LevelId"] = s.LevelId;
    j["Balance"] = s.Balance;
    j["AudioMode"] = s.AudioMode;
    j["VibrationMode"] = s.VibrationMode;
    j["TutorialMode"] = s.TutorialMode;
    j["unlockedTables"] = ArrayToJson(s.unlockedTables);
    j["PlayerStartSize"] = FloatToJson(s.PlayerStartSize);
    j["SushiValue"] = s.SushiValue;
    j["unlockedHands"] = ArrayToJson(s.unlockedHands);
    j["unlockedSushies"] = ArrayToJson(s.unlockedSushies);
    j["unlockedBoards"] = ArrayToJson(s.unlockedBoards);
    return j;
}

int32_t JsonToInt32(const Json& v, const std::string& where) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                return static_cast<int32_t>(u);
            }
        } else {
            const auto i = v.get<int64_t>();
            if (i >= std::numeric_limits<int32_t>::min() &&
                i <= std::numeric_limits<int32_t>::max()) {
                return static_cast<int32_t>(i);
            }
        }
    }
    throw Failure(fmt::format("{}: expected a 32-bit integer, found {}", where, v.dump()));
}

float JsonToFloat(const Json& v, const std::string& where) {
    if (v.is_number()) {
        // Beyond halfway from the largest float to 2^128 a number would round to infinity.
        constexpr double kLimit = 3.4028235677973366e38;
        const double d = v.get<double>();
        if (std::fabs(d) >= kLimit) {
            throw Failure(fmt::format("{}: {} is outside the 32-bit float range", where, v.dump()));
        }
        if (std::fabs(d) > std::numeric_limits<float>::max()) {
            return d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
        }
        return static_cast<float>(d);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    throw Failure(fmt::format("{}: expected a number, found {}", where, v.dump()));
}

Zanfor::SaveArray JsonToArray(const Json& v, const std::string& where) {
    if (v.is_null()) return nullptr;
    if (!v.is_array()) {
        throw Failure(
            fmt::format("{}: expected an array of integers or null, found {}", where, v.dump()));
    }
    auto out = std::make_shared<std::vector<int32_t>>();
    out->reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        out->push_back(JsonToInt32(v[i], fmt::format("{}[{}]", where, i)));
    }
    return out;
}

Zanfor::Save JsonToSave(const Json& j) {
    if (!j.is_object()) throw Failure("expected a JSON object with the save's members");
    // A member left out would otherwise silently write a zero, as a typo would.
    static constexpr const char* kNames[] = {"Version",        "LevelId",         "Balance",
                                             "AudioMode",      "VibrationMode",   "TutorialMode",
                                             "unlockedTables", "PlayerStartSize", "SushiValue",
                                             "unlockedHands",  "unlockedSushies", "unlockedBoards"};
    Zanfor::Save s;
    for (const auto& [key, v] : j.items()) {
        if (key == "Version") {
            if (v.is_string()) {
                s.Version = v.get<std::string>();
            } else if (!v.is_null()) {
                throw Failure(
                    fmt::format("Version: expected a string or null, found {}", v.dump()));
            }
        } else if (key == "LevelId") {
            s.LevelId = JsonToInt32(v, key);
        } else if (key == "Balance") {
            s.Balance = JsonToInt32(v, key);
        } else if (key == "AudioMode") {
            s.AudioMode = JsonToInt32(v, key);
        } else if (key == "VibrationMode") {
            s.VibrationMode = JsonToInt32(v, key);
        } else if (key == "TutorialMode") {
            s.TutorialMode = JsonToInt32(v, key);
        } else if (key == "unlockedTables") {
            s.unlockedTables = JsonToArray(v, key);
        } else if (key == "PlayerStartSize") {
            s.PlayerStartSize = JsonToFloat(v, key);
        } else if (key == "SushiValue") {
            s.SushiValue = JsonToInt32(v, key);
        } else if (key == "unlockedHands") {
            s.unlockedHands = JsonToArray(v, key);
        } else if (key == "unlockedSushies") {
            s.unlockedSushies = JsonToArray(v, key);
        } else if (key == "unlockedBoards") {
            s.unlockedBoards = JsonToArray(v, key);
        } else {
            // A typo would otherwise silently write a zero.
            throw Failure(fmt::format("unknown member \"{}\"", key));
        }
    }
    for (const char* name : kNames)
        if (!j.contains(name)) throw Failure(fmt::format("missing member \"{}\"", name));
    return s;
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
        std::cout << SaveToJson(LoadSave(args[1])).dump(2) << '\n';
        return 0;
    }
    if (args.size() == 2 && args[0] == "check") {
        LoadSave(args[1]);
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
            save = JsonToSave(j);
        } catch (const Failure& e) {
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
