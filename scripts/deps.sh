#!/bin/bash
# Installs every build and test dependency from Debian's packages.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends \
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config \
  libsdl2-dev libx11-dev libpixman-1-dev libfreetype-dev \
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev ffmpeg \
  libgtest-dev libgmock-dev libbenchmark-dev tcl-dev \
  zlib1g-dev fonts-dejavu-core xvfb xauth xfonts-base
