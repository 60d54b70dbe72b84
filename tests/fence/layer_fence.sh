#!/usr/bin/env bash
# layer_fence.sh MANIFEST WIDGETS_LIBRARY PRINTSUPPORT_LIBRARY QT_INCLUDE_ROOT
# The manifest (written by CMake) names each fenced library with its archive and whether it may
# print, its files, and the project headers that are widget-side. Prints every breach and fails
# when there is one.
set -uo pipefail
manifest=$1 widgets_lib=$2 print_lib=$3 qt_root=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

defined() { nm -D --defined-only "$1" | awk 'NF >= 3 { sub(/@.*/, "", $3); print $3 }' | sort -u; }
defined "$widgets_lib" > "$work/widgets" || exit 2
defined "$print_lib" > "$work/printing" || exit 2
# Headers that only Widgets (or PrintSupport) has, by the names a file includes them with.
ls "$qt_root/QtWidgets" > "$work/widget_headers" || exit 2
ls "$qt_root/QtPrintSupport" > "$work/print_headers" || exit 2
awk '$1 == "forbid" { print $2 }' "$manifest" > "$work/project_headers"
# Each fenced file with whether its library may print.
awk '$1 == "target" { printing = $4 } $1 == "source" { print $2, printing }' "$manifest" > "$work/sources"

report="$work/report"
: > "$report"

# Symbols that the objects of an archive leave undefined and a library defines.
needs() {
    local target=$1 archive=$2 symbols=$3 module=$4
    nm -A --undefined-only "$archive" 2>/dev/null \
        | awk 'NR == FNR { bad[$1] = 1; next } ($NF in bad) { object = $1; sub(/^.*\//, "", object); print object "\t" $NF }' \
              "$symbols" - \
        | sort -u \
        | while IFS=$'\t' read -r object symbol; do
              echo "$target: ${object%:} needs $(c++filt "$symbol") from $module"
          done >> "$report"
}

checked=0
while read -r kind target archive printing; do
    [ "$kind" = target ] || continue
    checked=$((checked + 1))
    if [ ! -f "$archive" ]; then
        echo "$target: $archive is not built" >> "$report"
        continue
    fi
    needs "$target" "$archive" "$work/widgets" "Qt Widgets"
    [ "$printing" = 1 ] || needs "$target" "$archive" "$work/printing" "Qt PrintSupport"
done < "$manifest"

cut -d' ' -f1 "$work/sources" > "$work/source_files"
if [ -s "$work/source_files" ]; then
    xargs awk '
        FILENAME == ARGV[1] { widget[$1] = 1; next }
        FILENAME == ARGV[2] { printh[$1] = 1; next }
        FILENAME == ARGV[3] { project[$1] = 1; next }
        FILENAME == ARGV[4] { printing[$1] = $2; next }
        /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
            name = $0
            sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", name)
            sub(/[>"].*$/, "", name)
            may_print = printing[FILENAME] == 1
            why = ""
            if (name ~ /^QtWidgets\//) why = "a Qt Widgets header"
            else if (name ~ /^QtPrintSupport\// && !may_print) why = "a Qt PrintSupport header"
            else if (name in project) why = "a header of the widgets tier or of a window library"
            else if (name !~ /\// && name in widget) why = "a Qt Widgets header"
            else if (name !~ /\// && name in printh && !may_print) why = "a Qt PrintSupport header"
            if (why != "") print FILENAME ":" FNR ": includes " name ", " why
        }' "$work/widget_headers" "$work/print_headers" "$work/project_headers" "$work/sources" \
        < "$work/source_files" >> "$report"
fi

if [ -s "$report" ]; then
    cat "$report"
    echo "layer_fence: $(wc -l < "$report") breach(es) of the widget fence"
    exit 1
fi
echo "layer_fence: $checked libraries below the widgets, and their files, are clean"
