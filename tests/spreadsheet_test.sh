#!/usr/bin/env bash
# The French spreadsheet file of diffraction-profil, opened by LibreOffice
# as the worksheet says (« Point-virgule » alone ticked, the French
# language): every cell of its 321 rows is a number, and the numbers are the
# plain CSV's at 6 significant digits. Opened with the comma ticked too, as
# LibreOffice may offer, each decimal comma splits a number: the lesson plan
# states what a class then sees, and that is checked here too.
#
#   spreadsheet_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source_dir=$2
command -v soffice >/dev/null || { echo "LibreOffice is missing: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (spreadsheet): $*" >&2; exit 1; }
"$build/diffraction-profil" --tableur >"$work/profil.csv" || fail "diffraction-profil --tableur"
"$build/diffraction-profil" >"$work/plain.csv" || fail "diffraction-profil"
cp "$work/profil.csv" "$work/virgules.csv"
# CSV filter options: separator 59 (;), text delimiter 34 ("), UTF-8, from
# row 1, standard columns, the French language (1036); then the separators
# comma, semicolon and tab (44/59/9).
for import in "59 profil" "44/59/9 virgules"; do
  read -r separators name <<<"$import"
  HOME=$work timeout 300 soffice --headless --norestore --infilter="CSV:$separators,34,76,1,,1036" \
    --convert-to fods --outdir "$work" "$work/$name.csv" >"$work/lo.log" 2>&1 ||
    fail "LibreOffice: $(cat "$work/lo.log")"
done
grep -q "cocher \*\*«.*Point-virgule.*»$" "$source_dir/docs/guide/fiche.md" ||
  fail "the worksheet does not say to tick the semicolon alone"
python3 - "$work/profil.fods" "$work/plain.csv" "$work/virgules.fods" \
  "$source_dir/docs/guide/seance.md" <<'PYTHON' || fail "the cells are not the numbers"
import csv, math, re, sys
def sheet_rows(name):
    sheet = open(name, encoding='utf-8').read()
    return re.findall(r'<table:table-row[^>]*>(.*?)</table:table-row>', sheet, re.S)
def cell(row, index):
    values = []
    for attributes in re.findall(r'<table:table-cell([^>]*)', row):
        repeat = re.search(r'number-columns-repeated="(\d+)"', attributes)
        value = re.search(r'office:value="([^"]+)"', attributes)
        values += [float(value.group(1)) if value else None] * (int(repeat.group(1)) if repeat else 1)
    return values[index]
rows = sheet_rows(sys.argv[1])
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
# The comma ticked too: column E (the amplitude) holds pieces of numbers.
split = sheet_rows(sys.argv[3])
centre = float(plain[1][4])
shown = cell(split[1], 4)
assert shown == math.floor(centre), f'E2 reads {shown}'
least = min(range(70, 96), key=lambda column: cell(split[column + 1], 4))
said = re.sub(r'\s+', ' ', open(sys.argv[4], encoding='utf-8').read())
plan = (f'lit {shown:.0f} au lieu de {centre:.3f}'.replace('.', ','),
        f'semble valoir {cell(split[least + 1], 4):.0f}, à la colonne {least}.')
for words in plan:
    assert words in said, f'the lesson plan does not say: {words}'
print(f'split by the comma: E2 reads {shown:.0f}, the least of columns 70 to 95 {cell(split[least + 1], 4):.0f}')
PYTHON
echo "ok: spreadsheet"
