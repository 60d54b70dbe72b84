#!/usr/bin/env bash
# layer_fence.sh MANIFEST WIDGETS_LIBRARY PRINTSUPPORT_LIBRARY GUI_LIBRARY QT_INCLUDE_ROOT
# The manifest (written by CMake) names each fenced library with its archive and whether it may
# paint (use Qt Gui) and print, its files, and the project headers that are widget-side. Prints
# every breach and fails when there is one.
set -uo pipefail
manifest=$1 widgets_lib=$2 print_lib=$3 gui_lib=$4 qt_root=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

defined() { nm -D --defined-only "$1" | awk 'NF >= 3 { sub(/@.*/, "", $3); print $3 }' | sort -u; }
defined "$widgets_lib" > "$work/widgets" || exit 2
defined "$print_lib" > "$work/printing" || exit 2
defined "$gui_lib" > "$work/gui" || exit 2
# Headers that only Widgets, PrintSupport or Gui has, by the names a file includes them with.
ls "$qt_root/QtWidgets" > "$work/widget_headers" || exit 2
ls "$qt_root/QtPrintSupport" > "$work/print_headers" || exit 2
ls "$qt_root/QtGui" > "$work/gui_headers" || exit 2
awk '$1 == "forbid" { print $2 }' "$manifest" > "$work/project_headers"
# Each fenced file with whether its library may paint and print.
awk '$1 == "target" { painting = $4; printing = $5 } $1 == "source" { print $2, painting, printing }' "$manifest" > "$work/sources"

report="$work/report"
: > "$report"

# The symbols each object of an archive leaves undefined, one "object<TAB>symbol" a line.
undefined() {
    nm -A --undefined-only "$1" 2>/dev/null | awk '{ object = $1; sub(/^.*\//, "", object); sub(/:$/, "", object); print object "\t" $NF }'
}

# Which of those undefined symbols a library defines.
needs() {
    local target=$1 undefined=$2 symbols=$3 module=$4
    awk -F'\t' 'NR == FNR { bad[$1] = 1; next } ($2 in bad)' "$symbols" "$undefined" \
        | sort -u \
        | while IFS=$'\t' read -r object symbol; do
              echo "$target: $object needs $(c++filt "$symbol") from $module"
          done >> "$report"
}

# The code of the paint floor's own libraries (their functions and data, not the inline and
# template copies every object carries): a data-floor library that needs it brings Gui in too.
mkdir "$work/paint_floor"
while read -r kind target archive painting printing; do
    [ "$kind" = target ] && [ "$painting" = 1 ] && [ -f "$archive" ] || continue
    nm --defined-only "$archive" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' \
        | sort -u > "$work/paint_floor/$target"
done < "$manifest"

checked=0
while read -r kind target archive painting printing; do
    [ "$kind" = target ] || continue
    checked=$((checked + 1))
    if [ ! -f "$archive" ]; then
        echo "$target: $archive is not built" >> "$report"
        continue
    fi
    undefined "$archive" > "$work/undefined"
    needs "$target" "$work/undefined" "$work/widgets" "Qt Widgets"
    [ "$printing" = 1 ] || needs "$target" "$work/undefined" "$work/printing" "Qt PrintSupport"
    if [ "$painting" != 1 ]; then
        needs "$target" "$work/undefined" "$work/gui" "Qt Gui"
        for floor in "$work"/paint_floor/*; do
            [ -e "$floor" ] || continue
            needs "$target" "$work/undefined" "$floor" "$(basename "$floor"), a library that paints"
        done
    fi
done < "$manifest"

cut -d' ' -f1 "$work/sources" > "$work/source_files"
if [ -s "$work/source_files" ]; then
    xargs awk '
        FILENAME == ARGV[1] { widget[$1] = 1; next }
        FILENAME == ARGV[2] { printh[$1] = 1; next }
        FILENAME == ARGV[3] { guih[$1] = 1; next }
        FILENAME == ARGV[4] { project[$1] = 1; next }
        FILENAME == ARGV[5] { painting[$1] = $2; printing[$1] = $3; next }
        /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
            name = $0
            sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", name)
            sub(/[>"].*$/, "", name)
            may_paint = painting[FILENAME] == 1
            may_print = printing[FILENAME] == 1
            why = ""
            if (name ~ /^QtWidgets\//) why = "a Qt Widgets header"
            else if (name ~ /^QtPrintSupport\// && !may_print) why = "a Qt PrintSupport header"
            else if (name ~ /^QtGui\// && !may_paint) why = "a Qt Gui header"
            else if (name in project) why = "a header of the widgets tier or of a window library"
            else if (name !~ /\// && name in widget) why = "a Qt Widgets header"
            else if (name !~ /\// && name in printh && !may_print) why = "a Qt PrintSupport header"
            else if (name !~ /\// && name in guih && !may_paint) why = "a Qt Gui header"
            if (why != "") print FILENAME ":" FNR ": includes " name ", " why
        }' "$work/widget_headers" "$work/print_headers" "$work/gui_headers" "$work/project_headers" "$work/sources" \
        < "$work/source_files" >> "$report"
fi

if [ -s "$report" ]; then
    cat "$report"
    echo "layer_fence: $(wc -l < "$report") breach(es) of the fence"
    exit 1
fi
echo "layer_fence: $checked libraries below the widgets, and their files, are clean"
