# Sourced by the fence's own tests: runs the fence on a planted manifest and checks what it says.
# planted_fence NAME FENCE MANIFEST FENCE_ARGS... runs it, prints its report and keeps it in $output;
# then expect_said TEXT WHY for each breach planted, and expect_breaches N.
planted_fence() {
    test_name=$1
    local fence=$2 manifest=$3
    shift 3
    output=$(bash "$fence" "$manifest" "$@")
    local status=$?
    echo "$output"
    [ "$status" -eq 1 ] || fail "the fence exited with $status, not 1"
}
fail() { echo "$test_name: $1" >&2; exit 1; }
expect_said() { grep -qF -- "$1" <<< "$output" || fail "$2"; }
expect_breaches() { expect_said "layer_fence: $1 breach(es) of the fence" "breaches other than the $1 planted"; }
