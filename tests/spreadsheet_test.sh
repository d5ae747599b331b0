#!/usr/bin/env bash
# The French spreadsheet file of diffraction-profil, opened by LibreOffice
# as a French spreadsheet reads it (semicolons, the French language): every
# cell of its 321 rows is a number, and the numbers are the plain CSV's at
# 6 significant digits.
#
#   spreadsheet_test.sh BUILD_DIR
set -u
build=$1
command -v soffice >/dev/null || { echo "LibreOffice is missing: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (spreadsheet): $*" >&2; exit 1; }
"$build/diffraction-profil" --tableur >"$work/profil.csv" || fail "diffraction-profil --tableur"
"$build/diffraction-profil" >"$work/plain.csv" || fail "diffraction-profil"
# CSV filter options: separator 59 (;), text delimiter 34 ("), UTF-8, from
# row 1, standard columns, the French language (1036).
HOME=$work timeout 300 soffice --headless --norestore --infilter="CSV:59,34,76,1,,1036" \
  --convert-to fods --outdir "$work" "$work/profil.csv" >"$work/lo.log" 2>&1 ||
  fail "LibreOffice: $(cat "$work/lo.log")"
python3 - "$work/profil.fods" "$work/plain.csv" <<'PYTHON' || fail "the cells are not the numbers"
import csv, re, sys
sheet = open(sys.argv[1], encoding='utf-8').read()
rows = re.findall(r'<table:table-row[^>]*>(.*?)</table:table-row>', sheet, re.S)
assert len(rows) == 322, f'{len(rows)} rows'
plain = list(csv.reader(open(sys.argv[2])))
for number, row in enumerate(rows[1:], start=1):
    values = []
    for attributes in re.findall(r'<table:table-cell([^>]*)', row):
        kind = re.search(r'office:value-type="(\w+)"', attributes)
        assert kind and kind.group(1) == 'float', f'row {number}: a cell that is not a number'
        repeat = re.search(r'number-columns-repeated="(\d+)"', attributes)
        values += [float(re.search(r'office:value="([^"]+)"', attributes).group(1))] * (
            int(repeat.group(1)) if repeat else 1)
    assert len(values) == 8, f'row {number}: {len(values)} cells'
    for value, exact in zip(values, map(float, plain[number])):
        assert float(f'{exact:.6g}') == value, f'row {number}: {value} for {exact}'
print('321 rows of 8 numbers, the plain values at 6 digits')
PYTHON
echo "ok: spreadsheet"
