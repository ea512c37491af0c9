// Accelerated compression (placeholder).
