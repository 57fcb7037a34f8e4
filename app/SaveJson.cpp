/*
 * Converts the save record to a JSON object and back. SaveToJson can express an absent string or
 * array and a float that is not finite; JsonToSave accepts those same forms and refuses what does
 * not fit its member. The helpers come in pairs, one for each direction, and the reading ones take
 * the member's name so that an error can say where it arose. A new member needs a line in
 * SaveToJson, a branch in JsonToSave and an entry in kNames.
 */
#include "app/SaveJson.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/storage/JsonText.h"

namespace makirun {

using Json = nlohmann::ordered_json;

namespace {

// JSON numbers have no form for NaN or the infinities, so these become strings that JsonToFloat
// recognises by exact spelling.
Json FloatToJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // fmt prints the shortest text that reads back as this float; held as the double nearest that
    // text, the JSON shows it unchanged.
    const std::string text = fmt::format("{}", f);
    // Widening the float directly would show digits it never meant: 0.1f would print as
    // 0.10000000149011612. Going through the text "0.1" gives the double that prints as 0.1.
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

// A null pointer becomes null and an empty array becomes [], so the two stay distinct through a
// round trip.
Json ArrayToJson(const Zanfor::SaveArray& a) {
    if (!a) return nullptr;
    Json out = Json::array();
    for (int32_t v : *a) out.push_back(v);
    return out;
}

}  // namespace

// ordered_json keeps the order of insertion, so the order of these lines is the order of the
// output.
Json SaveToJson(const Zanfor::Save& s) {
    Json j = Json::object();
    // Both arms are wrapped in Json to give the conditional one type. An absent Version becomes
    // null, which differs from an empty string.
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

namespace {

// The JSON library keeps parsed non-negative integers as unsigned and negative ones as signed, so
// each is compared in its own 64-bit type before narrowing. 3000000000 is refused instead of
// wrapping to a negative number, and 1.0 is refused because it is a floating-point value.
int32_t JsonToInt32(const Json& v, const std::string& where) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                return static_cast<int32_t>(u);
            }
        } else {
            const auto i = v.get<int64_t>();
            // The upper bound is needed here too: a value built in code from a signed integer is
            // held as signed even when it is positive.
            if (i >= std::numeric_limits<int32_t>::min() &&
                i <= std::numeric_limits<int32_t>::max()) {
                return static_cast<int32_t>(i);
            }
        }
    }
    throw SaveJsonError(
        fmt::format("{}: expected a 32-bit integer, found {}", where, engine::ShortDump(v)));
}

float JsonToFloat(const Json& v, const std::string& where) {
    if (v.is_number()) {
        // Beyond halfway from the largest float to 2^128 a number would round to infinity.
        constexpr double kLimit = 3.4028235677973366e38;
        const double d = v.get<double>();
        // The limit itself is refused as well, because a tie at the halfway point rounds to
        // infinity.
        if (std::fabs(d) >= kLimit) {
            throw SaveJsonError(fmt::format("{}: {} is outside the 32-bit float range", where,
                                            engine::ShortDump(v)));
        }
        // A double above the largest float must not reach the cast, whose result is undefined
        // there. The largest float itself comes this way: FloatToJson writes it as 3.4028235e38,
        // slightly above its exact value of about 3.40282347e38, and clamping restores it.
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
    throw SaveJsonError(
        fmt::format("{}: expected a number, found {}", where, engine::ShortDump(v)));
}

// Null gives a null pointer and [] an empty vector, mirroring ArrayToJson. One bad element fails
// the whole array, and the error names its position from 0, as in unlockedHands[2].
Zanfor::SaveArray JsonToArray(const Json& v, const std::string& where) {
    if (v.is_null()) return nullptr;
    if (!v.is_array()) {
        throw SaveJsonError(fmt::format("{}: expected an array of integers or null, found {}",
                                        where, engine::ShortDump(v)));
    }
    auto out = std::make_shared<std::vector<int32_t>>();
    out->reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        out->push_back(JsonToInt32(v[i], fmt::format("{}[{}]", where, i)));
    }
    return out;
}

}  // namespace

// Members may come in any order. The loop catches unknown names and bad values; it cannot notice
// what is absent, so a second pass over kNames does that.
Zanfor::Save JsonToSave(const Json& j) {
    if (!j.is_object()) throw SaveJsonError("expected a JSON object with the save's members");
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
                throw SaveJsonError(fmt::format("Version: expected a string or null, found {}",
                                                engine::ShortDump(v)));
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
            throw SaveJsonError(fmt::format("unknown member \"{}\"", engine::ShortText(key)));
        }
    }
    // kNames must match the branches above. A name missing from it would become optional, and a
    // name found only there could not be satisfied: present it is unknown, absent it is missing.
    for (const char* name : kNames)
        if (!j.contains(name)) throw SaveJsonError(fmt::format("missing member \"{}\"", name));
    return s;
}

}  // namespace makirun
