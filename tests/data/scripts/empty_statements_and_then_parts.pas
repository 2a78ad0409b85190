// Empty statements and then parts.
// expect: else
// expect: ok
var b: Boolean;
begin ;; if b then else Out('else'); begin end; if not b then ; Out('ok'); end.
