-- Saved queries over the bills.

-- The ID with the highest serial (the ID without its school character, as a number) of all
-- bills and of all archived bills, whatever their school character: a new ID never repeats
-- an old one, neither after the school setting changes nor after the bill with the highest
-- serial was deleted (its slip may be out, and a payment made with it must not find another
-- student's bill). Each side is one seek on its serial index. One row; Null while there is
-- no bill and no archived bill.
CREATE VIEW 報檢流水號最大值 AS
SELECT (SELECT id FROM (
            SELECT * FROM (SELECT id, CAST(substr(trim(id), 2) AS INTEGER) AS serial FROM 報檢資料
                           WHERE id IS NOT NULL AND trim(id) <> ''
                           ORDER BY serial DESC, id DESC LIMIT 1)
            UNION ALL
            SELECT * FROM (SELECT id, CAST(substr(trim(id), 2) AS INTEGER) AS serial FROM 被刪除之報檢資料
                           WHERE id IS NOT NULL AND trim(id) <> ''
                           ORDER BY serial DESC, id DESC LIMIT 1))
        ORDER BY serial DESC, id DESC LIMIT 1) AS 報檢流水號最大值;

-- Every bill of every kind.
CREATE VIEW 所有帳單群組 AS
SELECT id, EnterKind AS enterkind, cancelcode, idno AS IDNO, name AS NAME, SUMMONEY AS summoney,
       SchoolCancelMoney, ADDDATE AS adddate, PAYENDDATE AS payenddate, print, paydate
FROM 報檢資料
ORDER BY cancelcode;

-- The unpaid bills of the school's own students.
CREATE VIEW C1未繳款帳單群組 AS
SELECT cancelcode, idno AS IDNO, name AS NAME, SUMMONEY AS summoney, id, prf, ADDDATE AS adddate
FROM 報檢資料
WHERE EnterKind = 'V' AND SchoolCancelMoney = 0
ORDER BY cancelcode;

-- One row per post office transaction date of the bills the post office file marked paid.
CREATE VIEW C3郵局交易金額清單 AS
SELECT PostCancelDate AS 交易日期,
       sum(SUMMONEY) AS 交易金額,
       sum(CASE WHEN commission = 6 THEN 1 ELSE 0 END) AS "6元手續費筆數",
       sum(CASE WHEN commission = 15 THEN 1 ELSE 0 END) AS "15元手續費筆數",
       sum(SUMMONEY) - sum(coalesce(commission, 0)) AS 實際入帳金額
FROM 報檢資料
WHERE SchoolCancelMoney = 999
GROUP BY PostCancelDate
ORDER BY PostCancelDate;
