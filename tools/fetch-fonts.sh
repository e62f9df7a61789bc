#!/usr/bin/env bash
# Fetches the four embedded typefaces (SIL Open Font License) from their npm
# packages and copies them into resources/fonts/ under the names the resource
# table uses, together with the licence text. Needs npm; run it again only to
# change the fonts.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
fonts_dir=$root/resources/fonts
version=0.4.2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
npm pack --silent "@expo-google-fonts/jost@$version" "@expo-google-fonts/montserrat@$version" >/dev/null
mkdir jost montserrat
tar xzf "expo-google-fonts-jost-$version.tgz" -C jost
tar xzf "expo-google-fonts-montserrat-$version.tgz" -C montserrat

mkdir -p "$fonts_dir"
cp jost/package/900Black/Jost_900Black.ttf "$fonts_dir/JostBlack.ttf"
cp montserrat/package/700Bold/Montserrat_700Bold.ttf "$fonts_dir/MontserratBold.ttf"
cp montserrat/package/300Light/Montserrat_300Light.ttf "$fonts_dir/MontserratLight.ttf"
cp montserrat/package/500Medium/Montserrat_500Medium.ttf "$fonts_dir/MontserratMedium.ttf"

{
  echo "JostBlack.ttf (Jost, from @expo-google-fonts/jost $version):"
  echo
  cat jost/package/LICENSE_FONT
  echo
  echo "MontserratBold.ttf, MontserratLight.ttf, MontserratMedium.ttf (Montserrat, from @expo-google-fonts/montserrat $version):"
  echo
  cat montserrat/package/LICENSE_FONT
} >"$fonts_dir/OFL.txt"
