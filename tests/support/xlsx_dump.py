"""Prints a workbook's first sheet as JSON for the tests: every non-empty cell with
its value, type, number format and font, the column widths and the sheets' names. Dates come back as
the spreadsheet's serial day numbers, as the program wrote them."""
import json
import sys

import openpyxl
from openpyxl.utils.datetime import to_excel


def main(path):
    wb = openpyxl.load_workbook(path)
    ws = wb.worksheets[0]
    cells = []
    for row in ws.iter_rows():
        for c in row:
            if c.value is None:
                continue
            value, kind = c.value, c.data_type
            if c.is_date:
                value, kind = to_excel(value), "n"
            cells.append({"r": c.row, "c": c.column, "v": value, "t": kind, "fmt": c.number_format,
                          "font": c.font.name, "size": c.font.sz, "bold": bool(c.font.b)})
    widths = {k: d.width for k, d in ws.column_dimensions.items() if d.width}
    json.dump({"cells": cells, "widths": widths, "max_row": ws.max_row, "sheets": wb.sheetnames}, sys.stdout,
              default=str)


if __name__ == "__main__":
    main(sys.argv[1])
