#include <cstdio>

#include "platform/app/Version.h"

int main() {
    std::printf("makirun %s\n", platform::kVersion);
    return 0;
}
