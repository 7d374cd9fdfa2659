#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are installed.
# Installs only what is missing; runs `apt-get update` once, and only when something is missing.
# Not root: prints the exact command to run instead and fails.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbullet-dev
  libtinygltf-dev   # the models of content/meshes: glTF 2.0, read with tinygltf
  zlib1g-dev   # the sprite painter deflates its PNGs
  libvorbis-dev   # the sounds: Ogg Vorbis, decoded by libvorbisfile, written by libvorbisenc
  mono-mcs mono-runtime
  clang
  libsdl2-dev libstb-dev libgl-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  python3   # the content generators (tools/content) and the check of their files
  desktop-file-utils appstream   # the checks of the installed desktop entry and AppStream file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run as root:  sudo sh -c '$cmd'" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
