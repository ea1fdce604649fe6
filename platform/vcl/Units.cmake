# Graphics (fonts, canvas, bitmaps, pictures), IniFiles, DBTables.
