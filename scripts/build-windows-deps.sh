#!/usr/bin/env bash
# Installs the Windows cross toolchain and Wine, and builds the static
# libjpeg-turbo and libpng that the Windows module links (Debian's JUCE has its
# bundled copies removed) and the static expat that parses outside XML. The
# libraries come from Debian's own source packages, with Debian's patches, and
# are installed into a prefix inside the build tree.
#
#   scripts/build-windows-deps.sh [build-dir]     (default: build-windows)
#   scripts/build-windows-deps.sh --toolchain-only   (only the Debian packages)
#
# Prints nothing but progress; the prefix is <build-dir>/deps/prefix.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
toolchain_only=0
if [ "${1:-}" = "--toolchain-only" ]; then
    toolchain_only=1
    shift
fi
build="$(realpath -m "${1:-$repo/build-windows}")"
deps="$build/deps"
prefix="$deps/prefix"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
jobs="${BRANNOX_JOBS:-6}"

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

packages=(mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
          libz-mingw-w64-dev wine64 dpkg-dev cmake make python3 xvfb x11-utils)

missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" > /dev/null 2>&1 || missing+=("$p")
done

# apt-get source needs deb-src entries; add them beside the existing deb ones.
enable_deb_src()
{
    local changed=0
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        if grep -q '^Types:.*\bdeb\b' "$f" && ! grep -q '^Types:.*deb-src' "$f" \
           && grep -q 'debian' "$f"; then
            $sudo sed -i 's/^Types: *deb *$/Types: deb deb-src/' "$f"
            changed=1
        fi
    done
    if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list \
       && ! grep -q '^deb-src ' /etc/apt/sources.list; then
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
            | $sudo tee -a /etc/apt/sources.list > /dev/null
        changed=1
    fi
    return $((1 - changed))
}

need_update=0
if [ $toolchain_only -eq 0 ] && ! apt-cache showsrc libpng1.6 2> /dev/null | awk '/^Package:/ { found = 1 } END { exit ! found }'; then
    enable_deb_src || true
    need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
    echo "== apt-get update"
    $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "== installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" > /dev/null
fi

[ $toolchain_only -eq 0 ] || exit 0

mkdir -p "$deps/src" "$prefix"

# Fetches and unpacks a Debian source package (patches applied) once.
fetch_source()
{
    local pkg="$1" dir
    dir="$(find "$deps/src" -maxdepth 1 -type d -name "$2-*" | head -n 1)"
    if [ -z "$dir" ]; then
        # A mirror may lack the newest version's files (a security update
        # published for binaries first), so fall back through older ones.
        local v ok=0
        for v in "" $(apt-cache showsrc "$pkg" | awk '/^Version:/ { print $2 }' | sort -rV); do
            if (cd "$deps/src" && apt-get source -qq "$pkg${v:+=$v}" > /dev/null 2>&1); then
                ok=1
                break
            fi
        done
        [ $ok -eq 1 ] || { echo "apt-get source $pkg failed" >&2; exit 1; }
        dir="$(find "$deps/src" -maxdepth 1 -type d -name "$2-*" | head -n 1)"
    fi
    echo "$dir"
}

cross_cmake()
{
    local src="$1" bld="$2"
    shift 2
    cmake -S "$src" -B "$bld" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include" \
        "$@" > "$bld.configure.log" 2>&1 \
        || { cat "$bld.configure.log" >&2; exit 1; }
    cmake --build "$bld" -j "$jobs" > "$bld.build.log" 2>&1 \
        || { tail -n 50 "$bld.build.log" >&2; exit 1; }
    cmake --install "$bld" > /dev/null
}

if [ ! -f "$prefix/.jpeg-done" ]; then
    echo "== libjpeg-turbo"
    src="$(fetch_source libjpeg-turbo libjpeg-turbo)"
    mkdir -p "$deps/jpeg"
    cross_cmake "$src" "$deps/jpeg" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
        -DWITH_SIMD=OFF -DWITH_JPEG8=OFF
    # JUCE defines JPEG_INTERNALS, which makes jpeglib.h include jpegint.h;
    # libjpeg-turbo doesn't install it.
    cp "$src/jpegint.h" "$prefix/include/"
    # On Windows jconfig.h types boolean as unsigned char (the library is
    # built so) but skips the typedef once windows.h has made the same one.
    # JUCE includes jpeglib.h inside a namespace after windows.h and then
    # names that namespace's boolean, so always declare it; repeating a
    # typedef of the same type is valid C and C++.
    sed -i '/^#ifndef __RPCNDR_H__/,/^#endif/{/^#ifndef __RPCNDR_H__/d;/^#endif/d}' \
        "$prefix/include/jconfig.h"
    grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h" \
        || { echo "unexpected jconfig.h from libjpeg-turbo" >&2; exit 1; }
    touch "$prefix/.jpeg-done"
fi

if [ ! -f "$prefix/.png-done" ]; then
    echo "== libpng"
    src="$(fetch_source libpng1.6 libpng1.6)"
    mkdir -p "$deps/png"
    cross_cmake "$src" "$deps/png" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_BUILD_ZLIB=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON \
        -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
        -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
    touch "$prefix/.png-done"
fi

if [ ! -f "$prefix/.expat-done" ]; then
    echo "== expat"
    src="$(fetch_source expat expat)"
    mkdir -p "$deps/expat"
    # The library's own tree is the source package's expat/ folder. Debian's patches test
    # "XML_DTD == 1", as its autotools build defines it, where this CMake build defines it empty;
    # the plug-in refuses every document type anyway, so the library goes without DTD support.
    cross_cmake "$src/expat" "$deps/expat" \
        -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
        -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF \
        -DEXPAT_BUILD_PKGCONFIG=OFF -DEXPAT_DTD=OFF
    touch "$prefix/.expat-done"
fi

echo "== Windows dependencies ready in $prefix"
