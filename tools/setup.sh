# Shared set-up of ./play and ./test: Debian packages, configure, build.
# Sourced, not run; expects BUILD_DIR and optionally EXTRA_PACKAGES.

PACKAGES=(
  build-essential cmake ninja-build pkg-config git lld
  libsdl2-dev libopenal-dev libbullet-dev libglm-dev nlohmann-json3-dev libfmt-dev
  libimgui-dev libstb-dev libepoxy-dev libtweeny-dev libegl-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
)
PACKAGES+=(${EXTRA_PACKAGES[@]+"${EXTRA_PACKAGES[@]}"})

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

# As many jobs as the cores this process may run on (nproc follows taskset and CPU affinity);
# JOBS in the environment overrides.
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$BUILD_DIR" -G Ninja ${CMAKE_ARGS[@]+"${CMAKE_ARGS[@]}"} >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
