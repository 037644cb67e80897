#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vantrel need,
# but only those that are missing. Safe to run again and again.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libsqlite3-dev sqlite3
    libcurl4-openssl-dev libzip-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # Metric-compatible faces for "Times New Roman" and "Arial", so that
    # printouts measure the same on every machine.
    fonts-liberation2
    # pdftotext, with which the tests read printed PDF files back.
    poppler-utils
    xvfb xauth openssl python3 ca-certificates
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

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
