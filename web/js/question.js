// The desktop's question before typed or changed work is replaced ("Сохранить изменения в …?"),
// asked in the page: an alert dialog with "Да", "Нет" and "Отмена", operated by the keyboard
// (Tab stays among its buttons, Escape is "Отмена"). Resolves to 'yes', 'no' or 'cancel'.
export function ask(text) {
  const dialog = document.getElementById('question');
  const buttons = [...dialog.querySelectorAll('button')];
  const back = document.activeElement;
  document.getElementById('question-text').textContent = text;
  dialog.hidden = false;
  document.getElementById('app').inert = true;
  buttons[0].focus();
  return new Promise((resolve) => {
    const done = (answer) => {
      dialog.hidden = true;
      document.getElementById('app').inert = false;
      dialog.removeEventListener('click', click);
      dialog.removeEventListener('keydown', key);
      back?.focus?.();
      resolve(answer);
    };
    const click = (e) => {
      const answer = e.target.closest('button')?.dataset.answer;
      if (answer) done(answer);
    };
    const key = (e) => {
      if (e.key === 'Escape') {
        e.preventDefault();
        done('cancel');
      } else if (e.key === 'Tab') {
        e.preventDefault();
        const at = buttons.indexOf(document.activeElement);
        const n = buttons.length;
        buttons[(at + (e.shiftKey ? n - 1 : 1)) % n].focus();
      } else if (e.key === 'Enter') {
        e.stopPropagation();  // the focused button answers; Enter calculates nothing here
      }
    };
    dialog.addEventListener('click', click);
    dialog.addEventListener('keydown', key);
  });
}
