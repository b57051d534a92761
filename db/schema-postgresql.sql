-- Korvel database on a PostgreSQL server: the parts of schema.sql written in
-- SQLite's own dialect, in PostgreSQL's. korvel-setup --postgres runs the
-- tables and keys of schema.sql (DOUBLE declared as DOUBLE PRECISION, each
-- row id as an identity column), then this file, then seed.sql and demo.sql.

-- User names are unique whatever their letter case.
CREATE UNIQUE INDEX ux_market_usrname ON market (lower(usrname));

-- The product list pages in code, name and group order with products
-- without the key first, as SQLite orders its indexes (PostgreSQL's own
-- indexes put them last), equal names and groups by code.
CREATE INDEX ix_product_list_no    ON product (pro_no NULLS FIRST);
CREATE INDEX ix_product_list_name  ON product (pro_name NULLS FIRST, pro_no NULLS FIRST);
CREATE INDEX ix_product_list_group ON product (pro_group NULLS FIRST, pro_no NULLS FIRST);

-- The date key yyyymmdd of the lines, as the best-seller rankings write it.
CREATE INDEX ix_invoice1_date ON invoice1 ((substr(inv_date,7,4) || substr(inv_date,4,2) || substr(inv_date,1,2)));
CREATE INDEX ix_order1_date   ON order1 ((substr(inv_date,7,4) || substr(inv_date,4,2) || substr(inv_date,1,2)));

-- round(x, n) of a double as SQLite computes it, halves away from zero in
-- decimal (the server has round(numeric, n) only): the reports' statements
-- round prices and amounts to four decimals on both engines. Made again in
-- place when a shop's tables are moved aside (--force): it is the same.
CREATE OR REPLACE FUNCTION round(x DOUBLE PRECISION, n INTEGER) RETURNS DOUBLE PRECISION
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $$ SELECT round(x::numeric, n)::double precision $$;

-- Stock sums of each product and lot, as in schema.sql; the sums are counted
-- in ten-thousandths in 64-bit integers.
CREATE TABLE stock_lot (
  pro_no      VARCHAR(15) NOT NULL,
  attrib      VARCHAR(40) NOT NULL,
  attrib_null INTEGER NOT NULL,
  qty_in      BIGINT NOT NULL,
  qty_out     BIGINT NOT NULL,
  cost_sum    BIGINT NOT NULL,
  cost_rows   BIGINT NOT NULL,
  PRIMARY KEY (pro_no, attrib, attrib_null)
);

-- Adds a line's values to the row of its product and lot (sign 1) or takes
-- them away (sign -1). A value is rounded to four decimals, halves away from
-- zero, as SQLite's round() does; the net unit price is u - u * d / 100
-- rounded once.
CREATE FUNCTION korvel_stock_add(p_pro_no VARCHAR, p_attrib VARCHAR, p_qty DOUBLE PRECISION,
                                 p_unit_price DOUBLE PRECISION, p_discount DOUBLE PRECISION,
                                 p_received BOOLEAN, p_sign INTEGER)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  q BIGINT := round((coalesce(p_qty, 0) * 10000)::numeric);
  u BIGINT := round((coalesce(p_unit_price, 0) * 10000)::numeric);
  d BIGINT := round((coalesce(p_discount, 0) * 10000)::numeric);
  cost BIGINT := 0;
BEGIN
  IF p_received THEN
    cost := u - (u * d + (CASE WHEN u * d < 0 THEN -500000 ELSE 500000 END)) / 1000000;
  END IF;
  INSERT INTO stock_lot AS s (pro_no, attrib, attrib_null, qty_in, qty_out, cost_sum, cost_rows)
  VALUES (p_pro_no, coalesce(p_attrib, ''), CASE WHEN p_attrib IS NULL THEN 1 ELSE 0 END,
          CASE WHEN p_received THEN p_sign * q ELSE 0 END,
          CASE WHEN p_received THEN 0 ELSE p_sign * q END,
          p_sign * cost,
          CASE WHEN p_received THEN p_sign ELSE 0 END)
  ON CONFLICT (pro_no, attrib, attrib_null) DO UPDATE SET
    qty_in = s.qty_in + excluded.qty_in, qty_out = s.qty_out + excluded.qty_out,
    cost_sum = s.cost_sum + excluded.cost_sum, cost_rows = s.cost_rows + excluded.cost_rows;
END;
$$;

-- Goods received (order1, stk_post 2) add to qty_in and the cost sums.
CREATE FUNCTION korvel_order1_stock() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') AND old.stk_post = 2 AND old.pro_no IS NOT NULL THEN
    PERFORM korvel_stock_add(old.pro_no, old.attrib, old.pro_qty, old.unit_price, old.discount, true, -1);
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') AND new.stk_post = 2 AND new.pro_no IS NOT NULL THEN
    PERFORM korvel_stock_add(new.pro_no, new.attrib, new.pro_qty, new.unit_price, new.discount, true, 1);
  END IF;
  RETURN NULL;
END;
$$;

-- Sales (invoice1, stk_post 1) add to qty_out.
CREATE FUNCTION korvel_invoice1_stock() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') AND old.stk_post = 1 AND old.pro_no IS NOT NULL THEN
    PERFORM korvel_stock_add(old.pro_no, old.attrib, old.pro_qty, NULL, NULL, false, -1);
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') AND new.stk_post = 1 AND new.pro_no IS NOT NULL THEN
    PERFORM korvel_stock_add(new.pro_no, new.attrib, new.pro_qty, NULL, NULL, false, 1);
  END IF;
  RETURN NULL;
END;
$$;

CREATE TRIGGER tr_order1_stock_rows AFTER INSERT OR DELETE ON order1
  FOR EACH ROW EXECUTE FUNCTION korvel_order1_stock();
CREATE TRIGGER tr_order1_stock_update AFTER UPDATE OF pro_no, attrib, pro_qty, stk_post, unit_price, discount ON order1
  FOR EACH ROW EXECUTE FUNCTION korvel_order1_stock();
CREATE TRIGGER tr_invoice1_stock_rows AFTER INSERT OR DELETE ON invoice1
  FOR EACH ROW EXECUTE FUNCTION korvel_invoice1_stock();
CREATE TRIGGER tr_invoice1_stock_update AFTER UPDATE OF pro_no, attrib, pro_qty, stk_post ON invoice1
  FOR EACH ROW EXECUTE FUNCTION korvel_invoice1_stock();
