-- The school's own bills with their students' classes, for the slips. Printing writes
-- print (and a reprint the deadline) through it; the triggers carry those writes to
-- 報檢資料 by cancel code.
CREATE VIEW "00在校生繳費單用報檢資料" AS
SELECT b.*, s.部別, s.科, s.年, s.班, s.學號, s.姓名, s.出生日期, s.性別,
       s.通訊郵遞區號, s.通訊地址, coalesce(sc.學校, b.vunroperson) AS 學校
FROM 報檢資料 b
LEFT JOIN 學籍資料 s ON s.身分證 = b.idno
LEFT JOIN 學校代碼表 sc ON sc.代碼 = b.vunroperson
WHERE b.EnterKind = 'V';

CREATE TRIGGER "00在校生繳費單用報檢資料_print" INSTEAD OF UPDATE OF print ON "00在校生繳費單用報檢資料"
BEGIN
  UPDATE 報檢資料 SET print = NEW.print WHERE cancelcode = OLD.cancelcode AND EnterKind = 'V';
END;

CREATE TRIGGER "00在校生繳費單用報檢資料_payenddate" INSTEAD OF UPDATE OF PAYENDDATE ON "00在校生繳費單用報檢資料"
BEGIN
  UPDATE 報檢資料 SET PAYENDDATE = NEW.PAYENDDATE WHERE cancelcode = OLD.cancelcode AND EnterKind = 'V';
END;
