#!/usr/bin/env bash
# layer_fence.sh MANIFEST WIDGETS_LIBRARY PRINTSUPPORT_LIBRARY GUI_LIBRARY QT_INCLUDE_ROOT
# The manifest (written by CMake) names each fenced library with its archive and whether it may
# paint (use Qt Gui) and print, its files, the libraries of the widgets tier and of the windows
# with their archives, and the project headers that are widget-side. Prints every breach and fails
# when there is one.
set -uo pipefail
manifest=$1 widgets_lib=$2 print_lib=$3 gui_lib=$4 qt_root=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A shared library's exported symbols, each with `module` as its source: "symbol<TAB>module".
defined() { nm -D --defined-only "$1" | awk -v module="$2" 'NF >= 3 { sub(/@.*/, "", $3); print $3 "\t" module }' | sort -u; }
defined "$widgets_lib" "Qt Widgets" > "$work/widgets" || exit 2
defined "$print_lib" "Qt PrintSupport" > "$work/printing" || exit 2
defined "$gui_lib" "Qt Gui" > "$work/gui" || exit 2
# Headers that only Widgets, PrintSupport or Gui has, by the names a file includes them with.
ls "$qt_root/QtWidgets" > "$work/widget_headers" || exit 2
ls "$qt_root/QtPrintSupport" > "$work/print_headers" || exit 2
ls "$qt_root/QtGui" > "$work/gui_headers" || exit 2
awk '$1 == "forbid" { print $2 }' "$manifest" > "$work/project_headers"
# Each fenced file with whether its library may paint and print.
awk '$1 == "target" { painting = $4; printing = $5 } $1 == "source" { print $2, painting, printing }' "$manifest" > "$work/sources"

report="$work/report"
: > "$report"

# nm's listing of `archive` (nm's options after it) into $work/listing. An archive nm cannot read
# whole (cut, empty, no archive at all) is a breach of its own, named once: what nm leaves unread
# would otherwise pass as needing nothing.
listing() {
    local target=$1 archive=$2
    shift 2
    nm "$@" "$archive" > "$work/listing" 2> "$work/nm_errors" && return 0
    local status=$? why
    why=$(head -n 1 "$work/nm_errors")
    local line="$target: nm cannot read $archive (status $status${why:+: $why}), so what it needs is not checked"
    grep -qxF -- "$line" "$report" || echo "$line" >> "$report"
    return 1
}

# The symbols each object of an archive leaves undefined, one "object<TAB>symbol" a line.
undefined() {
    listing "$1" "$2" -A --undefined-only || return 0
    awk '{ object = $1; sub(/^.*\//, "", object); sub(/:$/, "", object); print object "\t" $NF }' "$work/listing"
}

# Which of those undefined symbols a table ("symbol<TAB>module" lines) names, each with its module.
needs() {
    local target=$1 undefined=$2 table=$3
    awk -F'\t' 'NR == FNR { from[$1] = $2; next } ($2 in from) { print $1 "\t" $2 "\t" from[$2] }' "$table" "$undefined" \
        | sort -u \
        | while IFS=$'\t' read -r object symbol module; do
              echo "$target: $object needs $(c++filt "$symbol") from $module"
          done >> "$report"
}

# A static library's own code (its functions and data, not the inline and template copies every
# object carries), each symbol with `module` as its source.
own_code() {
    listing "$1" "$2" --defined-only || return 0
    awk -v module="$3" 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 "\t" module }' "$work/listing" | sort -u
}

# Above every fenced library: Qt Widgets, and the own code of the widgets tier and of each window
# library, which a fenced library may not need even through a declaration written by hand.
cp "$work/widgets" "$work/above"
while read -r kind target archive; do
    [ "$kind" = above ] || continue
    if [ -f "$archive" ]; then
        own_code "$target" "$archive" "$target, a library of the widgets tier or the windows" >> "$work/above"
    else
        echo "$target: $archive is not built" >> "$report"
    fi
done < "$manifest"

# Above the data floor besides: Qt Gui and the paint floor's own code, which brings Gui in too.
cp "$work/gui" "$work/paint"
while read -r kind target archive painting printing; do
    [ "$kind" = target ] && [ "$painting" = 1 ] && [ -f "$archive" ] || continue
    own_code "$target" "$archive" "$target, a library that paints" >> "$work/paint"
done < "$manifest"

checked=0
while read -r kind target archive painting printing; do
    [ "$kind" = target ] || continue
    checked=$((checked + 1))
    if [ ! -f "$archive" ]; then
        echo "$target: $archive is not built" >> "$report"
        continue
    fi
    undefined "$target" "$archive" > "$work/undefined"
    needs "$target" "$work/undefined" "$work/above"
    [ "$printing" = 1 ] || needs "$target" "$work/undefined" "$work/printing"
    [ "$painting" = 1 ] || needs "$target" "$work/undefined" "$work/paint"
done < "$manifest"

# A listed file that cannot be read is a breach of its own: the scan would otherwise pass over it,
# and awk stops at the first file it cannot open, leaving the files after it unread.
: > "$work/source_files"
while read -r file painting printing; do
    if [ -r "$file" ] && [ -f "$file" ]; then
        echo "$file" >> "$work/source_files"
    else
        echo "$file: cannot be read, so its includes are not checked" >> "$report"
    fi
done < "$work/sources"
if [ -s "$work/source_files" ]; then
    xargs -d '\n' awk '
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
        < "$work/source_files" >> "$report" \
        || echo "layer_fence: the include scan stopped before its end (status $?)" >> "$report"
fi

if [ -s "$report" ]; then
    cat "$report"
    echo "layer_fence: $(wc -l < "$report") breach(es) of the fence"
    exit 1
fi
echo "layer_fence: $checked libraries below the widgets, and their files, are clean"
