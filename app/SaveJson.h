// SaveJson: the save record as JSON, for makirun-save's dump and write.
//
// The JSON has the save's twelve members in file order; a null is an absent string or array.
// PlayerStartSize prints as the shortest decimal that reads back as the same 32-bit float; a
// value that is not finite prints as the string "NaN", "Infinity" or "-Infinity" and is accepted
// back the same way. Reading is strict, since a typo would otherwise write a silent zero: every
// member must be there, none other may be, and each must be of its type and range. A fault
// names the member and quotes the value shortened (the JSON is the user's, of any size).
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/SaveRecord.h"

namespace makirun {

class SaveJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

nlohmann::ordered_json SaveToJson(const Zanfor::Save& s);
// Throws SaveJsonError.
Zanfor::Save JsonToSave(const nlohmann::ordered_json& j);

}  // namespace makirun
