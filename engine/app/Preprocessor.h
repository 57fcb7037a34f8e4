// Preprocessor: the token pasting that registration macros use to give each static registrar a
// name of its own.
#pragma once

#define MAKIRUN_CONCAT_INNER(a, b) a##b
#define MAKIRUN_CONCAT(a, b) MAKIRUN_CONCAT_INNER(a, b)
